/*
 * Keeps the two streams and the game seed as function-local statics, made on first use, so other
 * static initialisers may draw from them.
 */
#include "platform/device/Random.h"

namespace engine {
namespace {

// The starting seeds match Seed(1), so drawing without ever seeding gives the same sequences as
// seeding with 1.
RandomStream& presentation() {
  static RandomStream stream(1);
  return stream;
}

std::uint64_t& gameSeed() {
  static std::uint64_t seed = 1;
  return seed;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  gameSeed() = seed;
  presentation().Seed(seed);
  Rules().Seed(RulesSeed(seed));
}

std::uint64_t Random::seed() { return gameSeed(); }

int Random::Range(int minInclusive, int maxExclusive) { return presentation().Range(minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) { return presentation().Range(minInclusive, maxInclusive); }

float Random::value() { return presentation().value(); }

RandomStream& Random::Rules() {
  static RandomStream stream(RulesSeed(1));
  return stream;
}

}  // namespace engine
