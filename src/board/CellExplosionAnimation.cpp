/*
 * Plays a blast in two steps: the particles stay hidden until the shaking tween ends, then replace
 * the flash.
 */
#include "board/CellExplosionAnimation.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ParticleEffect.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

void CellExplosionAnimation::OnEnable() {
  // Re-enabling must not add the listener a second time.
  if (initialised) return;
  initialised = true;
  if (particles) particles->gameObject().SetActive(false);
  if (trembling) {
    trembling->autoClearCallbacks = false;
    trembling->OnFinished.Add(this, &CellExplosionAnimation::OnTremblingEnd);
  }
}

void CellExplosionAnimation::OnTremblingEnd() {
  if (particles) particles->gameObject().SetActive(true);
  if (FX) FX->SetActive(false);
}

}  // namespace Zellory
