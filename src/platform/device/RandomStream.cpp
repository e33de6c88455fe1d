/*
 * Expands one 64-bit seed into four state words, then derives integers and reals from the
 * generator's output. Each draw goes through Next, which advances the state, so the order and
 * number of draws determine later results. Below may draw more than once.
 */
#include "platform/device/RandomStream.h"

namespace engine {
namespace {

// `k` must be 1 to 63; at 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomStream::Seed(std::uint64_t seed) {
  seed_ = seed;
  fresh_ = true;
  std::uint64_t x = seed;
  // The mixing is one-to-one and x differs each round, so at most one word can be zero; an
  // all-zero state would never leave zero.
  for (std::uint64_t& word : s_) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
}

std::uint64_t RandomStream::Next() {
  fresh_ = false;
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  // Saved before s_[1] changes; the steps below depend on their order.
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

// Uniform in [0, bound) without modulo bias (Lemire's multiply-and-reject).
std::uint32_t RandomStream::Below(std::uint32_t bound) {
  std::uint64_t m = (Next() >> 32) * bound;
  auto low = static_cast<std::uint32_t>(m);
  if (low < bound) {
    // This is 2^32 mod bound, for example 4 for a bound of 6. It is smaller than bound, so the
    // division is needed only when low < bound.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    while (low < threshold) {
      m = (Next() >> 32) * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracts in 64 bits, since INT_MAX - INT_MIN overflows int but fits the unsigned span.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
  const double t = value();
  const double r = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  // Ordering the limits lets reversed ones work, and the clamp catches rounding to float.
  const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  const auto f = static_cast<float>(r);
  return f < lo ? lo : (f > hi ? hi : f);
}

float RandomStream::value() {
  // The top 24 bits run from 0 to 2^24 - 1, so dividing by that maximum reaches both 0 and 1.
  constexpr std::uint64_t steps = (1u << 24) - 1;
  return static_cast<float>(static_cast<double>(Next() >> 40) / static_cast<double>(steps));
}

}  // namespace engine
