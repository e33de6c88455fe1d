#pragma once
#include "platform/core/Vec3.h"
#include "tween/UITweenBase.h"

namespace Zellory {

// Turns the object (world Euler angles in degrees, interpolated per component) while its direct
// children stay upright in the world.
class UITweenRotation : public UITweenBase {
 public:
  engine::Vec3 from{};
  engine::Vec3 to{};

  void ApplyValue() override;
};

}  // namespace Zellory
