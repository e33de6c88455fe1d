#pragma once
#include <cstddef>

// Counts heap allocations made through the global operator new in this program.
class AllocationCounter {
 public:
  static std::size_t count();
};
