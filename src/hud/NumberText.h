#pragma once
#include <charconv>
#include <string_view>

#include "platform/ui/Text.h"

namespace Zellory {

// Writes an integer in plain decimal form without building a string on the heap.
inline void SetNumber(engine::Text& label, int value) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  label.text(std::string_view(buffer, std::size_t(end - buffer)));
}

}  // namespace Zellory
