#pragma once
#include <cstdint>

namespace Zellory {

// The configured availability of a board.
enum class OpenState : std::int32_t { Open = 0, Locked = 1, Tutorial = 2 };

}  // namespace Zellory
