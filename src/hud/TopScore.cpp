#include "hud/TopScore.h"

#include "data/GameData.h"
#include "hud/NumberText.h"

namespace Zellory {

void TopScore::OnValueChanged() {
  if (topScore) SetNumber(*topScore, GameData::TopScore());
  isUpdated = true;
}

void TopScore::OnEnable() {
  if (!topScore) topScore = GetComponent<engine::Text>();
  OnValueChanged();
}

// A score that beats the best raises the best before its own event, so that event serves both.
// The first board's record may load between the first activation and this call, unheard.
void TopScore::Start() {
  GameData::onTopScoresChanged.Add(this, &TopScore::OnValueChanged);
  GameData::onScoresChanged.Add(this, &TopScore::OnValueChanged);
  OnValueChanged();
}

}  // namespace Zellory
