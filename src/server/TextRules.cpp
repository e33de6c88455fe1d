/*
 * Checks text that comes from outside: general fields, player names, scores and whole numbers.
 * CleanText and UserNameFault both walk the text through ForEachCodePoint, which decodes with
 * NextCodePoint and stops at the first bad or surplus code point. UserNameFault gathers flags
 * during that single walk and then picks one message. Of the number readers, Score refuses a value
 * out of range while ClampedNumber moves it to the nearest bound.
 */
#include "server/TextRules.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace server {
namespace {

// Decodes one code point at `at`; nothing when the bytes there are not well-formed UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  // The caller must make sure that `at` lies inside the text. It moves on only when a code point
  // is returned.
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t extra = 0;
  char32_t value = 0;
  // The smallest value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  char32_t lowest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    extra = 1, value = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, lowest = 0x10000;
  } else {
    // A continuation byte (80 to BF) or a byte from F8 up cannot start a code point.
    return std::nullopt;
  }
  // `at + extra` is the index of the last byte needed, so a sequence cut off by the end of the
  // text is refused before it is read.
  if (at + extra >= text.size()) return std::nullopt;
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  at += extra + 1;
  return value;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// U+200B, the zero width space, counts as space here, so a name made only of it is not visible.
bool IsSpace(char32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B); }

bool IsBidiControlOrMark(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C ||
         c == 0xFEFF;
}

// The mask ignores the plane and the lowest bit, so it finds the last two code points of every
// plane: U+FFFE and U+FFFF, U+1FFFE and U+1FFFF, and so on.
bool IsNoncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

bool IsCombiningMark(char32_t c) { return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0; }

// Call it on well-formed text only, as fromUTF8 puts U+FFFD in place of bad bytes. A failure
// inside ICU counts as not normalized. The instance belongs to ICU and must not be deleted.
bool IsNfc(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return false;
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  const bool normalized = nfc->isNormalized(unicode, status);
  return U_SUCCESS(status) && normalized;
}

// `each` has already seen the code points before a fault, so what it gathered counts only when the
// result is true. Empty text gives true.
template <typename Each>
bool ForEachCodePoint(std::string_view text, std::size_t maxCodePoints, Each each) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto c = NextCodePoint(text, at);
    if (!c || IsControl(*c) || ++count > maxCodePoints) return false;
    each(*c);
  }
  return true;
}

}  // namespace

bool TextRules::CleanText(std::string_view text, std::size_t maxCodePoints) {
  return ForEachCodePoint(text, maxCodePoints, [](char32_t) {});
}

std::optional<std::string_view> TextRules::UserNameFault(std::string_view text) {
  bool first = true;
  bool startsWithMark = false;
  bool visible = false;
  bool hidden = false;
  bool noncharacter = false;
  const bool clean = ForEachCodePoint(text, maxUserName, [&](char32_t c) {
    const bool mark = IsCombiningMark(c);
    startsWithMark = startsWithMark || (first && mark);
    first = false;
    visible = visible || (!IsSpace(c) && !mark);
    hidden = hidden || IsBidiControlOrMark(c);
    noncharacter = noncharacter || IsNoncharacter(c);
  });
  // This test must come first, since the flags are incomplete after an early stop. An empty name
  // passes it and is caught by `visible`.
  if (!clean) return "the user name must be UTF-8 text without control characters, of limited length";
  if (hidden) return "the user name must not hold bidirectional controls or a byte order mark";
  if (noncharacter) return "the user name must not hold Unicode noncharacters";
  if (!visible) return "the user name must hold a character that is neither white space nor a combining mark";
  if (startsWithMark) return "the user name must not start with a combining mark";
  if (!IsNfc(text)) return "the user name must be in Unicode normalization form C (NFC)";
  return std::nullopt;
}

std::optional<std::int64_t> TextRules::Score(std::string_view text) {
  // Ten digits are enough for maxScore and cannot overflow 64 bits. Leading zeros count towards
  // the length.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > maxScore) return std::nullopt;
  return value;
}

std::optional<int> TextRules::ClampedNumber(std::string_view text, int low, int high) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Tested after the sign is removed, so "-" alone is refused like empty text.
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Past the range the exact value no longer matters, only its side.
    value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
  }
  if (negative) value = -value;
  // The cap of 2^40 lies beyond every int, so a huge number still ends at the right bound. `low`
  // must not exceed `high`.
  return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

}  // namespace server
