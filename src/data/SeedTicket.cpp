/*
 * Turns a ticket into dotted text and back, and keeps one spare ticket for the whole process.
 * FromText splits at the first two dots and gives a ticket only when all three parts pass the
 * helpers' checks. Offer replaces the spare, and Take empties it before telling the listeners.
 */
#include "data/SeedTicket.h"

#include <algorithm>
#include <charconv>

namespace Zellory {
namespace {

template <typename Number>
std::optional<Number> Decimal(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "12x" stops at the x and "" has no digits, so both give
  // nothing, as does a value too large for Number.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool SoundSignature(std::string_view signature) {
  return !signature.empty() && signature.size() <= SeedTicket::maxSignature &&
         std::all_of(signature.begin(), signature.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<SeedTicket>& Spare() {
  static std::optional<SeedTicket> spare;
  return spare;
}

}  // namespace

std::string SeedTicket::Text() const { return std::to_string(seed) + "." + std::to_string(issuedAt) + "." + signature; }

std::optional<SeedTicket> SeedTicket::FromText(std::string_view text) {
  const std::size_t first = text.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint64_t> seed = Decimal<std::uint64_t>(text.substr(0, first));
  const std::optional<std::int64_t> issuedAt = Decimal<std::int64_t>(text.substr(first + 1, second - first - 1));
  // The signature runs to the end, so a third dot lands in it and fails the hex check.
  const std::string_view signature = text.substr(second + 1);
  if (!seed || !issuedAt || !SoundSignature(signature)) return std::nullopt;
  return SeedTicket{*seed, *issuedAt, std::string(signature)};
}

void SeedTicket::Offer(SeedTicket ticket) { Spare() = std::move(ticket); }

std::optional<SeedTicket> SeedTicket::Take() {
  std::optional<SeedTicket> taken = std::move(Spare());
  // A moved-from optional still holds a value, so it is emptied here. This comes before Raise, so
  // that a ticket offered by a listener is kept.
  Spare().reset();
  if (taken) onTaken.Raise();
  return taken;
}

bool SeedTicket::HasSpare() { return Spare().has_value(); }

void SeedTicket::DropSpare() { Spare().reset(); }

}  // namespace Zellory
