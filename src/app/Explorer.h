#pragma once
#include <cstdint>
#include <ostream>

namespace Zellory {

// `zellory --headless --explore N --seed S`: plays N random sessions with the seeds S, S+1, ... and
// prints each failure with the seed and the steps that reproduce it, then a summary line. Non-zero
// when any session failed.
class Explorer {
 public:
  static constexpr int defaultSteps = 40;

  static int Run(int sessions, std::uint64_t firstSeed, int steps, std::ostream& out);
};

}  // namespace Zellory
