#pragma once
#include "platform/core/Vec3.h"
#include "tween/UITweenBase.h"

namespace Zellory {

// What the world-position and anchored-position tweens share: the ends, and with `local` an offset from
// the position the object has when a play begins (every play takes it again).
class UITweenPositionBase : public UITweenBase {
 public:
  bool local = true;
  bool resetStartPositionOnPlay = false;
  engine::Vec3 from{};
  engine::Vec3 to{};

  void Init() override;
  void Play(bool playForward, bool immd = false) override;

 protected:
  virtual engine::Vec3 CurrentPosition() const = 0;
  // The point at progress v in the current direction.
  engine::Vec3 PositionAt(float v) const;

  engine::Vec3 startPosition{};
};

}  // namespace Zellory
