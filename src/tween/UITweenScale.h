#pragma once
#include "platform/core/Vec3.h"
#include "tween/UITweenBase.h"

namespace Zellory {

// Scales the object (local scale).
class UITweenScale : public UITweenBase {
 public:
  engine::Vec3 from = engine::Vec3::One();
  engine::Vec3 to = engine::Vec3::One();

  void ApplyValue() override;
};

}  // namespace Zellory
