#pragma once
#include <cstddef>

namespace engine {

// Recycles routine frames by size class so that starting routines in steady play allocates nothing.
// Single-threaded, like everything on the frame thread.
class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace engine
