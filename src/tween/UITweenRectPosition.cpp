/*
 * Applies the unclamped progress to the anchored position, so overshoot shows; z is dropped.
 */
#include "tween/UITweenRectPosition.h"

#include "platform/core/Transform.h"

namespace Zellory {

void UITweenRectPosition::ApplyValue() { transform().anchoredPosition(PositionAt(_value).xy()); }

engine::Vec3 UITweenRectPosition::CurrentPosition() const { return engine::Vec3(transform().anchoredPosition()); }

}  // namespace Zellory
