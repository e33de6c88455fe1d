#pragma once
#include <cstdint>
#include <string_view>

namespace Zellory {

enum class BoosterItem : std::uint8_t { Hammer = 0, Undo = 1, Bin = 2 };

// The name is also the preferences key of the booster's stock.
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
