#pragma once
#include "tween/UITweenPositionBase.h"

namespace Zellory {

// Moves the anchored position of the object's layout rectangle; an overshooting curve moves past the ends.
class UITweenRectPosition : public UITweenPositionBase {
 public:
  void ApplyValue() override;

 protected:
  engine::Vec3 CurrentPosition() const override;
};

}  // namespace Zellory
