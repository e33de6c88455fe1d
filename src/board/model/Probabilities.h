/*
 * Picks values by walking the running sum of their weights until it reaches one random number.
 */
#pragma once
#include <cstddef>
#include <vector>

#include "platform/device/RandomStream.h"

namespace Zellory {

// Weighted draws from the rule stream. Weights are relative and need not add up to 1.
class Probabilities {
 public:
  template <class T>
  static T GetRandomValue(const std::vector<T>& values, const std::vector<float>& probabilities,
                          engine::RandomStream& random) {
    // Only pairs count: surplus weights or values at the end are left out.
    const std::size_t n = probabilities.size() < values.size() ? probabilities.size() : values.size();
    float sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += probabilities[k];
    const float r = random.Range(0.f, sum);
    float running = 0;
    // With weights 34 and 26 the sum is 60: a draw of 20 takes the first value, 40 the second. The
    // last value needs no test, so rounding in the sum cannot leave a draw without a result.
    for (std::size_t k = 0; k + 1 < n; ++k) {
      running += probabilities[k];
      if (r <= running) return values[k];
    }
    return values.empty() ? T{} : values[n > 0 ? n - 1 : values.size() - 1];
  }

  // Draws are independent and may repeat; a count of zero or less leaves the stream untouched.
  template <class T>
  static std::vector<T> GetRandomValues(const std::vector<T>& values, const std::vector<float>& probabilities,
                                        int count, engine::RandomStream& random) {
    std::vector<T> draws;
    draws.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int k = 0; k < count; ++k) draws.push_back(GetRandomValue(values, probabilities, random));
    return draws;
  }
};

}  // namespace Zellory
