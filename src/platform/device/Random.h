#pragma once
#include <cstdint>

namespace engine {

// The one seeded random generator of the game.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t seed();
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform real in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform real in [0, 1].
  static float value();
};

}  // namespace engine
