/*
 * Records the world position at start, then puts the object back whenever an update finds it
 * elsewhere.
 */
#include "hud/LockPosition.h"

#include "platform/core/Transform.h"

namespace Zellory {

void LockPosition::Start() { startPos = transform().position(); }

void LockPosition::Update() {
  if (transform().position() != startPos) transform().position(startPos);
}

}  // namespace Zellory
