#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/CallbackList.h"

namespace Zellory {

// A game's seed as the leaderboard service issued it, with the time and the service's signature that
// let the service tell its own seeds from ones a player chose. One is fetched ahead while online and
// taken by the next game that starts, so a start never waits for the network.
struct SeedTicket {
  static constexpr std::size_t maxSignature = 128;
  static constexpr std::size_t maxText = 20 + 1 + 20 + 1 + maxSignature;

  std::uint64_t seed = 0;
  std::int64_t issuedAt = 0;  // ms since 1970, as the service wrote it
  std::string signature;      // lowercase hex

  bool operator==(const SeedTicket&) const = default;

  // "seed.issuedAt.signature", as the saved game keeps it.
  std::string Text() const;
  // Nothing for text of another shape: three decimal, decimal and hex fields, the signature at most
  // `maxSignature` digits.
  static std::optional<SeedTicket> FromText(std::string_view text);

  // The ticket fetched for the next game; Take hands it out once, then asks for another.
  static void Offer(SeedTicket ticket);
  static std::optional<SeedTicket> Take();
  static bool HasSpare();
  // The app's link to the service ends: a held ticket is not handed to a later one.
  static void DropSpare();
  static inline engine::CallbackList<void(), SeedTicket> onTaken;
};

}  // namespace Zellory
