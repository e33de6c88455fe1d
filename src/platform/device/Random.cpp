#include "platform/device/Random.h"

#include <array>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: the same seed gives the same sequence on every platform,
// which the standard distributions do not promise.
struct Generator {
  std::uint64_t seed = 1;
  std::array<std::uint64_t, 4> s{};

  void Reset(std::uint64_t newSeed) {
    seed = newSeed;
    std::uint64_t x = newSeed;
    for (std::uint64_t& word : s) {
      x += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = x;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }

  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }

  // Uniform in [0, bound) without modulo bias (Lemire's multiply-and-reject).
  std::uint32_t Below(std::uint32_t bound) {
    std::uint64_t m = (Next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
      const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
      while (low < threshold) {
        m = (Next() >> 32) * bound;
        low = static_cast<std::uint32_t>(m);
      }
    }
    return static_cast<std::uint32_t>(m >> 32);
  }
};

Generator& generator() {
  static Generator g = [] {
    Generator fresh;
    fresh.Reset(1);
    return fresh;
  }();
  return g;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { generator().Reset(seed); }

std::uint64_t Random::seed() { return generator().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + generator().Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = value();
  const double r = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  const auto f = static_cast<float>(r);
  return f < lo ? lo : (f > hi ? hi : f);
}

float Random::value() {
  constexpr std::uint64_t steps = (1u << 24) - 1;
  return static_cast<float>(static_cast<double>(generator().Next() >> 40) / static_cast<double>(steps));
}

}  // namespace engine
