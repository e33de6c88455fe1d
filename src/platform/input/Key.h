#pragma once
#include <cstdint>

namespace engine {

// The keys the game reads besides text: the back key is Cancel.
enum class Key : std::uint8_t { Cancel, Enter, Backspace, Left, Right };

}  // namespace engine
