/*
 * Leaves the label alone at start and writes the best score only when OnValueChanged runs, which
 * also sets isUpdated.
 */
#include "hud/TopScore.h"

#include "data/GameData.h"
#include "hud/NumberText.h"

namespace Zellory {

void TopScore::OnValueChanged() {
  if (topScore) SetNumber(*topScore, GameData::TopScore());
  isUpdated = true;
}

void TopScore::Start() {
  topScore = GetComponent<engine::Text>();
  GameData::onTopScoresChanged.Add(this, &TopScore::OnValueChanged);
}

}  // namespace Zellory
