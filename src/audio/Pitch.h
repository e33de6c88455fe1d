#pragma once
#include "platform/device/Random.h"

namespace Zellory {

// A range for a random pitch.
struct Pitch {
  float min = 1;
  float max = 1;

  float Value() const { return engine::Random::Range(min, max); }
};

}  // namespace Zellory
