#pragma once
#include <array>
#include <string>
#include <string_view>

#include "data/BoardTable.h"

namespace Zellory {

// Board limits, prices, rewards and the files of the data folder.
class GameConfig {
 public:
  GameConfig() = delete;

  static constexpr int maxWidth = 9;
  static constexpr int maxHeight = 12;

  static constexpr int undoTurnStartPrice = 50;
  static constexpr int undoTurnDeltaPrice = 50;
  static constexpr int clearCellsStartPrice = 100;
  static constexpr int clearCellsDeltaPrice = 100;
  static constexpr int clearNextCellsStartPrice = 100;
  static constexpr int clearNextCellsDeltaPrice = 100;

  static constexpr int continueForCoinsPrice = 100;
  static constexpr int continueForAdsCount = 2;
  static constexpr int coinsWatchAdReward = 50;
  static constexpr int make7Bonus = 10;
  static constexpr int combine7Bonus = 20;

  // The board keys, in the order of the board shapes (see BoardTable).
  static constexpr std::array<std::string_view, BoardTable::count> boardKeys = BoardTable::Keys();

  static std::string path();      // the saved-game file
  static std::string tutorial();  // the copy of the tutorial text
};

}  // namespace Zellory
