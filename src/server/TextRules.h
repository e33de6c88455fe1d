#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// What the server accepts from outside, as plain checks.
class TextRules {
 public:
  // Well-formed UTF-8 of at most `maxCodePoints` code points, without control characters.
  static bool CleanText(std::string_view text, std::size_t maxCodePoints);
  // What is wrong with a player's name, as a message for the answer; nothing when it is fine. A name is
  // clean text in NFC, with a character that is neither white space nor a combining mark, that does
  // not start with a combining mark and holds no bidirectional control, byte order mark or noncharacter
  // (so that no name can reorder, hide or mimic the text shown next to it).
  static std::optional<std::string_view> UserNameFault(std::string_view text);
  // A decimal score from 0 up to maxScore, digits only. The game keeps scores in 32-bit integers.
  static std::optional<std::int64_t> Score(std::string_view text);
  // A decimal whole number, possibly negative, clamped into [low, high]; nothing for other text.
  static std::optional<int> ClampedNumber(std::string_view text, int low, int high);

  static constexpr std::size_t maxUserName = 32;
  static constexpr std::size_t maxField = 128;
  static constexpr std::int64_t maxScore = 2'147'483'647;
};

}  // namespace server
