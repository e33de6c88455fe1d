#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace Zellory {

// Keeps its object at the world position it had when first activated, however its parents move:
// a glow that stays where a gift set off, a banner that stays while its screen slides.
class LockPosition : public engine::Component {
 public:
  engine::Vec3 startPos{};

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Zellory
