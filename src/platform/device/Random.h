#pragma once
#include <cstdint>

#include "platform/device/RandomStream.h"

namespace engine {

// The game's two seeded random streams: the static draws serve presentation (particles, pitches,
// banners, music), `Rules()` serves the game's rules, so a cosmetic draw never changes what is dealt.
class Random {
 public:
  // Seeds both streams from one seed.
  static void Seed(std::uint64_t seed);
  static std::uint64_t seed();
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform real in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform real in [0, 1].
  static float value();
  static RandomStream& Rules();
  // The rule stream's seed for a game seed.
  static std::uint64_t RulesSeed(std::uint64_t seed) { return seed ^ 0x5A17E5EEDull; }
};

}  // namespace engine
