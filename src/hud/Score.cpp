/*
 * Writes the current score into the text it finds and keeps, on enable, at start and on each
 * change event.
 */
#include "hud/Score.h"

#include "data/GameData.h"
#include "hud/NumberText.h"

namespace Zellory {

void Score::OnScoresChanged() {
  if (!score) score = GetComponent<engine::Text>();
  if (score) SetNumber(*score, GameData::Score());
}

void Score::OnEnable() { OnScoresChanged(); }

void Score::Start() {
  OnScoresChanged();
  GameData::onScoresChanged.Add(this, &Score::OnScoresChanged);
}

}  // namespace Zellory
