/*
 * Reads a line of text into the house network's settings. Apply cuts it at commas and takes the
 * parts from left to right, so a later part overrides an earlier one: "fill,video=empty" leaves
 * only the video empty, while "video=empty,fill" fills every kind. Mode and kind names are looked
 * up with IndexOf, numbers with Seconds.
 */
#include "online/HouseAdSettings.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace Zellory {

namespace {

// The position found is cast to AdFill or used as the index of a kind, so each name array must
// keep the order of its enum.
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t k = 0; k < N; ++k)
    if (names[k] == name) return k;
  return std::nullopt;
}

// The browser build's library has no from_chars for floating-point numbers.
std::optional<float> Seconds(std::string_view text) {
  const std::string digits(text);
  // strtof would skip leading spaces, so they are refused here.
  if (digits.empty() || std::isspace(static_cast<unsigned char>(digits.front()))) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(digits.c_str(), &end);
  // The whole text must be used up, so "5s" fails, and the range test is negated so that NaN fails
  // too.
  if (end != digits.c_str() + digits.size() || !(v >= 0 && v <= 600)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::string> HouseAdSettings::Apply(std::string_view text) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    // A trailing comma leaves nothing to read and is accepted; an empty part between two commas is
    // an unknown mode.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
      const auto mode = IndexOf(adFillNames, part);
      if (!mode) return "unknown advert mode '" + std::string(part) + "'";
      fill.fill(static_cast<AdFill>(*mode));
      continue;
    }
    const std::string_view key = part.substr(0, eq), value = part.substr(eq + 1);
    if (const auto kind = IndexOf(houseAdKindNames, key)) {
      const auto mode = IndexOf(adFillNames, value);
      if (!mode) return "unknown advert mode '" + std::string(value) + "'";
      fill[*kind] = static_cast<AdFill>(*mode);
    } else if (key == "latency" || key == "seconds" || key == "close") {
      const auto v = Seconds(value);
      if (!v) return "'" + std::string(value) + "' is not a number of seconds";
      (key == "latency" ? latency : key == "seconds" ? videoSeconds : interstitialCloseDelay) = *v;
    } else if (key == "message") {
      failMessage = std::string(value);
    } else if (key == "thread" && (value == "worker" || value == "game")) {
      workerThread = value == "worker";
    } else {
      return "unknown advert setting '" + std::string(part) + "'";
    }
  }
  return std::nullopt;
}

}  // namespace Zellory
