/*
 * Adds each frame's game time to the target's time, if one is set.
 */
#include "hud/TurnClock.h"

#include "hud/RotationMatrix.h"
#include "platform/core/GameTime.h"

namespace Zellory {

void TurnClock::Update() {
  if (target) target->time += engine::GameTime::deltaTime();
}

}  // namespace Zellory
