/*
 * Converts bytes to unpadded URL-safe base64 text and back. Both directions shift input into a bit
 * buffer and take out full groups, 6 bits when encoding and 8 when decoding; only the lowest count
 * bits of the buffer are still pending.
 */
#include "board/model/Base64Url.h"

#include <array>
#include <cstdint>

namespace Zellory {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<std::int8_t, 256> Reverse() {
  std::array<std::int8_t, 256> table{};
  // Characters outside the alphabet, including the padding sign, stay at -1 and make Decode fail.
  table.fill(-1);
  for (std::size_t k = 0; k < alphabet.size(); ++k)
    table[static_cast<unsigned char>(alphabet[k])] = static_cast<std::int8_t>(k);
  return table;
}

constexpr std::array<std::int8_t, 256> reverse = Reverse();

}  // namespace

std::string Base64Url::Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    count += 8;
    while (count >= 6) {
      count -= 6;
      text.push_back(alphabet[(bits >> count) & 63u]);
    }
  }
  // Pads the last 2 or 4 bits with zeros on the right. The byte 0x4D gives 19 (T), then the bits
  // 01 become 010000 = 16 (Q), so the text is "TQ".
  if (count > 0) text.push_back(alphabet[(bits << (6 - count)) & 63u]);
  return text;
}

std::optional<std::string> Base64Url::Decode(std::string_view text) {
  // One character beyond a group of four carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const int value = reverse[static_cast<unsigned char>(c)];
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> count) & 0xFFu));
    }
  }
  // The bits left over must be zero, so each byte string has one text.
  if ((bits & ((1u << count) - 1u)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace Zellory
