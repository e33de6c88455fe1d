#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zellory {

// The kinds of advert the house network serves.
enum class HouseAdKind : std::uint8_t { banner, interstitial, video, plexo };
inline constexpr std::array<std::string_view, 4> houseAdKindNames{"banner", "interstitial", "video", "plexo"};

// How a load ends: with an advert, with no advert to give, or with a network failure.
enum class AdFill : std::uint8_t { fill, empty, fail };
inline constexpr std::array<std::string_view, 3> adFillNames{"fill", "empty", "fail"};

// How the house advert network behaves.
struct HouseAdSettings {
  std::array<AdFill, houseAdKindNames.size()> fill{AdFill::fill, AdFill::fill, AdFill::fill, AdFill::fill};
  float latency = 0.5f;  // game seconds from a load to its result
  std::string failMessage = "Network error";
  float videoSeconds = 5;            // length of a rewarded video
  float interstitialCloseDelay = 3;  // seconds before the interstitial can be closed
  bool workerThread = true;          // callbacks on a worker thread; else on the game thread

  AdFill Fill(HouseAdKind kind) const { return fill[static_cast<std::size_t>(kind)]; }

  // Reads "fill", "empty" or "fail" for every kind, followed by comma-separated refinements:
  // KIND=fill|empty|fail, latency=SECONDS, video=..., seconds=SECONDS, close=SECONDS,
  // message=TEXT, thread=worker|game. Returns the reason when the text does not read.
  std::optional<std::string> Apply(std::string_view text);
};

}  // namespace Zellory
