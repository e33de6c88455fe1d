#pragma once
#include <array>
#include <cstdint>

namespace engine {

// One seeded random sequence: xoshiro256** seeded through splitmix64, so the same seed gives the same
// sequence on every platform, which the standard distributions do not promise. Plain value: copies
// continue the same sequence independently, and separate streams may run on separate threads.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }
  // True while nothing has been drawn since the stream was seeded.
  bool fresh() const { return fresh_; }
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform real in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform real in [0, 1].
  float value();

 private:
  std::uint64_t Next();
  std::uint32_t Below(std::uint32_t bound);

  std::uint64_t seed_ = 1;
  bool fresh_ = true;
  std::array<std::uint64_t, 4> s_{};
};

}  // namespace engine
