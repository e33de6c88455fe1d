#pragma once
#include <cstdint>

#include "board/model/Coords.h"

namespace Zellory {

// The direction of the flash of a cell flying into its parent.
enum class MergeDirection : std::int32_t {
  BOTTOM_LEFT = 0,
  RIGHT = 1,
  TOP_LEFT = 2,
  TOP_RIGHT = 3,
  LEFT = 4,
  BOTTOM_RIGHT = 5,
};

// The flash direction of a child flying into a neighbouring parent. dj is the parent's row minus the
// child's; h is +1 when the parent lies to the right (for equal columns, when the parent's row is even,
// since even rows are shifted right).
constexpr MergeDirection MergeDirectionOf(Coords child, Coords parent) {
  const int dj = parent.j - child.j;
  const int h = parent.i != child.i ? (parent.i > child.i ? 1 : -1) : ((parent.j & 1) == 0 ? 1 : -1);
  if (dj > 0) return h < 0 ? MergeDirection::BOTTOM_LEFT : MergeDirection::BOTTOM_RIGHT;
  if (dj < 0) return h < 0 ? MergeDirection::TOP_LEFT : MergeDirection::TOP_RIGHT;
  return h < 0 ? MergeDirection::RIGHT : MergeDirection::LEFT;
}

// Degrees about the axis out of the screen.
constexpr float FlashRotation(MergeDirection direction) { return 60.f * static_cast<float>(direction); }

}  // namespace Zellory
