/*
 * Plays a colour tween on the marker whenever it is enabled, and on a press asks the board to
 * clear the cell at (i, j).
 */
#include "actions/HammerController.h"

#include "board/GameController.h"
#include "board/Pool.h"
#include "tween/UITweenColor.h"

namespace Zellory {

void HammerController::OnEnable() {
  if (!onTweenColor) return;
  onTweenColor->OnlyOnFinished(this, &HammerController::StopTween);
  onTweenColor->PlayForward();
}

void HammerController::StopTween() {
  if (!onTweenColor) return;
  onTweenColor->Stop();
  onTweenColor->OnFinished.Remove(this, &HammerController::StopTween);
}

// The smash bursts where the cell stood while it shrinks away.
void HammerController::ClearCell() {
  GameController* game = GameController::instance;
  if (!game) return;
  // Asked before ClearCell, while the cell can still be found at its place.
  if (game->CellAt(i, j) && Pool::instance) Pool::instance->CreatDust(transform().position());
  game->ClearCell(i, j);
}

}  // namespace Zellory
