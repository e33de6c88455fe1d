#pragma once
#include <array>
#include <map>
#include <string>

#include "data/BoosterTable.h"
#include "data/SaveProgress.h"
#include "platform/core/CallbackList.h"

namespace Zellory {

// The player's numbers. Values kept in the preferences store are read and written there on every
// access; the others live for the run. Setters raise the matching change events.
class GameData {
 public:
  GameData() = delete;

  using Event = engine::CallbackList<void(), GameData>;

  // Kept in the preferences store.
  static int coins();
  static void coins(int value);  // a negative balance is refused: only OnCoinsNotEnough is raised
  static int IsBestScore();
  static void IsBestScore(int value);
  static int continueCounter();
  static void continueCounter(int value);
  static int bonusTipShowed();
  static void bonusTipShowed(int value);
  static int bonusTipShowAfterUse();
  static void bonusTipShowAfterUse(int value);
  // A booster's price level (no play raises it; a saved board may hold one) and its free uses.
  static int BonusLevel(BoosterItem item);
  static void BonusLevel(BoosterItem item, int value);  // raises the booster's price event
  static int Stock(BoosterItem item);
  static void Stock(BoosterItem item, int value);  // raises onStockChanged
  static int UndoBonusLevel() { return BonusLevel(BoosterItem::Undo); }
  static void UndoBonusLevel(int value) { BonusLevel(BoosterItem::Undo, value); }
  static int HummerBonusLevel() { return BonusLevel(BoosterItem::Hammer); }
  static void HummerBonusLevel(int value) { BonusLevel(BoosterItem::Hammer, value); }
  static int BinBonusLevel() { return BonusLevel(BoosterItem::Bin); }
  static void BinBonusLevel(int value) { BonusLevel(BoosterItem::Bin, value); }

  // Kept for the run.
  static int Score();
  static void Score(int value);
  static int TopScore();
  static void TopScore(int value);
  static int MaxCellValue();
  static void MaxCellValue(int value);
  static int CoinsUp();
  static void CoinsUp(int value);
  static int ComboCounter();
  static void ComboCounter(int value);

  static int Price(BoosterItem item);
  static int UndoPrice() { return Price(BoosterItem::Undo); }
  static int HummerPrice() { return Price(BoosterItem::Hammer); }
  static int BinPrice() { return Price(BoosterItem::Bin); }

  // Sets back the values of the game in progress; coins, TopScore and CoinsUp stay.
  static void ResetOnStart();
  // Empties the record of one board but keeps its best score.
  static void ResetDataPropperties(const std::string& key);

  static inline std::map<std::string, SaveProgress> gameProperties;

  static inline Event OnCoinsChange;
  static inline Event OnCoinsAdded;
  static inline Event OnCoinsNotEnough;
  static inline Event OnCoinsUp;
  static inline Event onCombo;
  static inline engine::CallbackList<void(int), GameData> onMaxValueChanged;
  static inline Event onScoresChanged;
  static inline engine::CallbackList<void()> onTopScoresChanged;  // raised by the restore of a board
  // Raised when a booster's level was set, one event per booster in the order of its table.
  static inline std::array<Event, BoosterTable::count> onPriceChange;
  static inline Event& onUndoTurnPriceChange = onPriceChange[BoosterTable::Index(BoosterItem::Undo)];
  static inline Event& onHummerPriceChange = onPriceChange[BoosterTable::Index(BoosterItem::Hammer)];
  static inline Event& onBinPriceChange = onPriceChange[BoosterTable::Index(BoosterItem::Bin)];
  static inline engine::CallbackList<void(BoosterItem), GameData> onStockChanged;

 private:
  static inline int score = 0;
  static inline int topScore = 0;
  static inline int maxCellValue = 0;
  static inline int coinsUp = 0;
  static inline int comboCounter = 0;
};

}  // namespace Zellory
