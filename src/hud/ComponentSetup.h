#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace Zellory {

// One shadow look for a whole group of labels: AddShadowsToText gives every text label below the
// object (its own, and inactive ones too) that has a shadow this colour and displacement.
class ComponentSetup : public engine::Component {
 public:
  engine::Color shadowColor{0, 0, 0, 1};
  engine::Vec2 shadowDistance{};

  // Returns the number of text labels visited, which it also logs.
  int AddShadowsToText();
};

}  // namespace Zellory
