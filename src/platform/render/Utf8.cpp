/*
 * Decodes one code point per call, taking the length from the lead byte and checking the result
 * before pos moves past the whole sequence.
 */
#include "platform/render/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra = 0;
  char32_t cp = 0;
  // The smallest value this length may encode: C0 80 decodes to 0, below 0x80, and is refused.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return replacement;
  }
  if (text.size() - pos < std::size_t(extra) + 1) {
    ++pos;
    return replacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + std::size_t(i)]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so E2 41 gives U+FFFD and then 'A'.
      ++pos;
      return replacement;
    }
    // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return replacement;
  }
  pos += std::size_t(extra) + 1;
  return cp;
}

}  // namespace engine
