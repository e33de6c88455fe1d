#pragma once
#include <chrono>
#include <functional>

namespace server {

// Wall-clock time in UTC; tests inject their own to cross week boundaries and refill rate limits.
using Clock = std::function<std::chrono::system_clock::time_point()>;

inline Clock SystemClock() {
  return [] { return std::chrono::system_clock::now(); };
}

}  // namespace server
