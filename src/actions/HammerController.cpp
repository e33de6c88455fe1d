#include "actions/HammerController.h"

#include "board/GameController.h"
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

void HammerController::ClearCell() {
  if (GameController* game = GameController::instance) game->ClearCell(i, j);
}

}  // namespace Zellory
