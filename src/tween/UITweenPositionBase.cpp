/*
 * Turns progress into a point between the ends, shifted by the start position when `local` is set.
 */
#include "tween/UITweenPositionBase.h"

namespace Zellory {

void UITweenPositionBase::Init() {
  UITweenBase::Init();
  startPosition = CurrentPosition();
}

void UITweenPositionBase::Play(bool playForward, bool immd) {
  Init();
  if (resetStartPositionOnPlay) startPosition = CurrentPosition();
  UITweenBase::Play(playForward, immd);
}

engine::Vec3 UITweenPositionBase::PositionAt(float v) const {
  const auto [a, b] = Ends(from, to);
  // v is not limited here: 1.1 gives -0.1 * a + 1.1 * b, beyond b.
  const engine::Vec3 p = a * (1 - v) + b * v;
  return local ? p + startPosition : p;
}

}  // namespace Zellory
