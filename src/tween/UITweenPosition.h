#pragma once
#include "tween/UITweenPositionBase.h"

namespace Zellory {

// Moves the object's world position; progress is held within the ends.
class UITweenPosition : public UITweenPositionBase {
 public:
  void ApplyValue() override;

 protected:
  engine::Vec3 CurrentPosition() const override;
};

}  // namespace Zellory
