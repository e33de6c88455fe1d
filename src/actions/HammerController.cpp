/*
 * Plays a colour tween when the marker is enabled, and answers a press with dust, an optional
 * burst object and the board's ClearCell for the marker's own i and j. The effects come before the
 * board call and are placed at the marker's own position.
 */
#include "actions/HammerController.h"

#include "board/GameController.h"
#include "board/Pool.h"
#include "platform/core/SceneObject.h"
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
  if (game->CellAt(i, j)) {
    if (Pool::instance) Pool::instance->CreatDust(transform().position());
    if (smash) {
      engine::SceneObject& burst =
          gameObject().scene().Instantiate(smash, transform().parent() ? &transform().parent()->object() : nullptr);
      burst.transform().position(transform().position());
      burst.scene().Destroy(burst, smashSeconds);
    }
  }
  // Called even when CellAt finds nothing: an empty cell loses the effects, not the call.
  game->ClearCell(i, j);
}

}  // namespace Zellory
