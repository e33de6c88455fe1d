#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Zellory {

enum class BoosterItem : std::uint8_t { Hammer = 0, Undo = 1, Bin = 2 };

// Every booster, in the order of the booster bar.
inline constexpr std::array<BoosterItem, 3> boosterItems{BoosterItem::Hammer, BoosterItem::Undo, BoosterItem::Bin};
static_assert(boosterItems.size() == static_cast<std::size_t>(BoosterItem::Bin) + 1, "list every booster once");

// The name is also the preferences key of the booster's stock. A switch, so that a booster without
// its key does not compile (-Wswitch).
constexpr std::string_view EnumName(BoosterItem item) {
  switch (item) {
    case BoosterItem::Hammer:
      return "Hammer";
    case BoosterItem::Undo:
      return "Undo";
    case BoosterItem::Bin:
      return "Bin";
  }
  return "Hammer";
}

}  // namespace Zellory
