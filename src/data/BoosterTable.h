#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/GameConfig.h"
#include "data/SaveProgress.h"

namespace Zellory {

enum class BoosterItem : std::uint8_t { Hammer = 0, Undo = 1, Bin = 2 };

// The boosters, one row each in the order of the booster bar: the preferences keys of the free uses
// (the item's name) and of the price level, the saved board's member that keeps the level, the price
// (start + level x step), how long a press locks the three buttons, how long a bought use waits
// before it acts, and the booster's button (its place on the bar, its glyph) and popup. Prices, labels, saved members,
// the buy path and the popups all read it; each booster's own work is its operation in CommandHandler.
class BoosterTable {
 public:
  BoosterTable() = delete;

  struct Row {
    BoosterItem item;
    std::string_view stockKey;
    std::string_view levelKey;
    std::string_view saveMember;
    int SaveProgress::*savedLevel;
    int startPrice;
    int stepPrice;
    float lockSeconds;
    float delaySeconds;
    std::string_view button;
    float barX;  // the button's place on the booster bar
    std::string_view glyph;
    std::string_view popup;
    std::string_view title;
    std::string_view text;
    std::string_view shopCaption;  // its line in the shop's price list
  };

  static constexpr auto rows = std::to_array<Row>({
      {BoosterItem::Hammer, "Hammer", "hummerBonusLevel", "hummer", &SaveProgress::hummerLevel,
       GameConfig::clearCellsStartPrice, GameConfig::clearCellsDeltaPrice, 2.f, 0.4f, "HammerButton", -410, "\u2692",
       "HammerBonus", "hammer.title", "hammer.text", "shop.hammer"},
      {BoosterItem::Undo, "Undo", "undoBonusLevel", "undo", &SaveProgress::undoLevel, GameConfig::undoTurnStartPrice,
       GameConfig::undoTurnDeltaPrice, 1.f, 0.f, "UndoButton", -235, "\u21B6", "UndoBonus", "undo.title", "undo.text",
       "shop.undo"},
      {BoosterItem::Bin, "Bin", "binBonusLevel", "bin", &SaveProgress::binLevel, GameConfig::clearNextCellsStartPrice,
       GameConfig::clearNextCellsDeltaPrice, 1.f, 0.6f, "BinButton", 410, "\u267B", "BinBonus", "bin.title", "bin.text",
       "shop.bin"},
  });
  static constexpr std::size_t count = rows.size();

  static constexpr std::size_t Index(BoosterItem item) { return static_cast<std::size_t>(item); }
  static constexpr const Row& Of(BoosterItem item) { return rows[Index(item)]; }
};

static_assert(
    [] {
      for (std::size_t k = 0; k < BoosterTable::count; ++k)
        if (BoosterTable::Index(BoosterTable::rows[k].item) != k) return false;
      return true;
    }(),
    "one row per booster, in the order of BoosterItem");

// Every booster, in the order of the booster bar.
inline constexpr auto boosterItems = [] {
  std::array<BoosterItem, BoosterTable::count> items{};
  for (std::size_t k = 0; k < items.size(); ++k) items[k] = BoosterTable::rows[k].item;
  return items;
}();

// The name is also the preferences key of the booster's free uses.
constexpr std::string_view EnumName(BoosterItem item) { return BoosterTable::Of(item).stockKey; }

}  // namespace Zellory
