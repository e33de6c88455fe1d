/*
 * Writes the clamped progress as a world position, and supplies that position as the start offset.
 */
#include "tween/UITweenPosition.h"

#include "platform/core/Transform.h"

namespace Zellory {

void UITweenPosition::ApplyValue() { transform().position(PositionAt(ClampedValue())); }

engine::Vec3 UITweenPosition::CurrentPosition() const { return transform().position(); }

}  // namespace Zellory
