/*
 * Blends the local scale between the two ends, with progress clamped.
 */
#include "tween/UITweenScale.h"

#include "platform/core/Transform.h"

namespace Zellory {

void UITweenScale::ApplyValue() {
  const auto [a, b] = Ends(from, to);
  transform().localScale(engine::Vec3::Lerp(a, b, ClampedValue()));
}

}  // namespace Zellory
