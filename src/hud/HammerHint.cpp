/*
 * Polls the hammer state each frame and switches the hint only on a change; without a game
 * controller it stays hidden.
 */
#include "hud/HammerHint.h"

#include "board/GameController.h"
#include "platform/core/SceneObject.h"

namespace Zellory {

void HammerHint::Update() {
  const bool armed = GameController::instance && GameController::instance->isInHammerBonus();
  if (hint && hint->activeSelf() != armed) hint->SetActive(armed);
}

}  // namespace Zellory
