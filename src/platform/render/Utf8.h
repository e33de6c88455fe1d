#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// UTF-8 decoding that never fails: a malformed or truncated sequence yields U+FFFD and skips one byte.
class Utf8 {
 public:
  static constexpr char32_t replacement = 0xFFFD;

  // The code point starting at `pos`; `pos` moves past it. Call only while pos < text.size().
  static char32_t Next(std::string_view text, std::size_t& pos);
};

}  // namespace engine
