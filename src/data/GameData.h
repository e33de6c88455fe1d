#pragma once
#include <map>
#include <string>

#include "data/SaveProgress.h"
#include "platform/core/CallbackList.h"

namespace Zellory {

// The player's numbers. Values kept in the preferences store are read and written there on every
// access; the others live for the run. Setters raise the matching change events.
class GameData {
 public:
  GameData() = delete;

  using Event = engine::CallbackList<void()>;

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
  static int UndoBonusLevel();
  static void UndoBonusLevel(int value);
  static int HummerBonusLevel();
  static void HummerBonusLevel(int value);
  static int BinBonusLevel();
  static void BinBonusLevel(int value);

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

  static int UndoPrice();
  static int HummerPrice();
  static int BinPrice();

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
  static inline engine::CallbackList<void(int)> onMaxValueChanged;
  static inline Event onScoresChanged;
  static inline Event onTopScoresChanged;
  static inline Event onUndoTurnPriceChange;
  static inline Event onHummerPriceChange;
  static inline Event onBinPriceChange;

 private:
  static inline int score = 0;
  static inline int topScore = 0;
  static inline int maxCellValue = 0;
  static inline int coinsUp = 0;
  static inline int comboCounter = 0;
};

}  // namespace Zellory
