/*
 * Keeps the player's numbers behind getter and setter pairs. Some pairs go to the preferences
 * store on every access and limit what they read; the rest use static members that last for the
 * run. Most setters write first and raise their event afterwards, so a listener that calls the
 * getter sees the new value. Score also carries the top score and the IsBestScore count along, and
 * Price is worked out from the stored level on each call.
 */
#include "data/GameData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>

#include "data/DataLimits.h"
#include "data/GameConfig.h"
#include "data/GameManagerSignals.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

namespace {

using engine::Preferences;

constexpr std::string_view coinsKey = "coins";
constexpr std::string_view isBestScoreKey = "isBestSrore";  // the misspelling is what stored data uses
constexpr std::string_view continueCounterKey = "continueCounter";
constexpr std::string_view bonusTipShowedKey = "bonusTipShowed";
constexpr std::string_view bonusTipShowAfterUseKey = "bonusTipShowAfterUse";

// Stored numbers are range-checked where they are read: the store may hold anything.
int Count(std::string_view key) { return DataLimits::Clamp(Preferences::GetInt(key, 0), DataLimits::maxCount); }

}  // namespace

int GameData::coins() { return DataLimits::Clamp(Preferences::GetInt(coinsKey, 0), DataLimits::maxCoins); }

void GameData::coins(int value) {
  if (value < 0) {
    OnCoinsNotEnough.Raise();
    return;
  }
  // Read before the write, because afterwards the old balance is gone. From 120, setting 170
  // raises both events and setting 70 raises OnCoinsChange alone.
  const int old = coins();
  value = std::min(value, DataLimits::maxCoins);
  Preferences::SetInt(coinsKey, value);
  OnCoinsChange.Raise();
  if (value > old) OnCoinsAdded.Raise();
}

int GameData::IsBestScore() { return Count(isBestScoreKey); }
void GameData::IsBestScore(int value) { Preferences::SetInt(isBestScoreKey, value); }

int GameData::continueCounter() { return Count(continueCounterKey); }
void GameData::continueCounter(int value) { Preferences::SetInt(continueCounterKey, value); }

int GameData::bonusTipShowed() { return Count(bonusTipShowedKey); }

void GameData::bonusTipShowed(int value) {
  Preferences::SetInt(bonusTipShowedKey, value);
  // Zero only clears the flag, so ResetOnStart can call this setter without moving the focus.
  if (value != 0) GameManagerSignals::focusAtBonus.Raise();
}

int GameData::bonusTipShowAfterUse() { return Count(bonusTipShowAfterUseKey); }
void GameData::bonusTipShowAfterUse(int value) { Preferences::SetInt(bonusTipShowAfterUseKey, value); }

int GameData::BonusLevel(BoosterItem item) {
  return DataLimits::Clamp(Preferences::GetInt(BoosterTable::Of(item).levelKey, 0), DataLimits::maxLevel);
}

void GameData::BonusLevel(BoosterItem item, int value) {
  Preferences::SetInt(BoosterTable::Of(item).levelKey, DataLimits::Clamp(value, DataLimits::maxLevel));
  onPriceChange[BoosterTable::Index(item)].Raise();
}

// A new player has one free use of each booster.
int GameData::Stock(BoosterItem item) {
  // The default 1 counts only while nothing is stored; a stock used up is stored as 0 and stays 0.
  return DataLimits::Clamp(Preferences::GetInt(BoosterTable::Of(item).stockKey, 1), DataLimits::maxCount);
}

void GameData::Stock(BoosterItem item, int value) {
  Preferences::SetInt(BoosterTable::Of(item).stockKey, DataLimits::Clamp(value, DataLimits::maxCount));
  onStockChanged.Raise(item);
}

int GameData::Score() { return score; }

void GameData::Score(int value) {
  score = std::min(value, DataLimits::maxScore);
  // Only a strictly higher score counts. With a top of 500, Score(500) changes nothing, Score(510)
  // makes the top 510 and adds 1 to IsBestScore, and Score(520) adds 1 again.
  if (TopScore() < score) {
    TopScore(score);
    const int best = IsBestScore();
    IsBestScore(best == INT_MAX ? best : best + 1);
  }
  onScoresChanged.Raise();
}

int GameData::TopScore() { return topScore; }
void GameData::TopScore(int value) { topScore = std::min(value, DataLimits::maxScore); }

int GameData::MaxCellValue() { return maxCellValue; }

void GameData::MaxCellValue(int value) {
  maxCellValue = value;
  onMaxValueChanged.Raise(value);
}

int GameData::CoinsUp() { return coinsUp; }

void GameData::CoinsUp(int value) {
  coinsUp = value;
  OnCoinsUp.Raise();
}

int GameData::ComboCounter() { return comboCounter; }

// The banner reads the count while the event runs; the counter then starts again from 0.
void GameData::ComboCounter(int value) {
  comboCounter = value;
  // Without a listener the count is not cleared: a 2 set then still reads as 2.
  if (value >= 1 && !onCombo.Empty()) {
    onCombo.Raise();
    comboCounter = 0;
  }
}

// Levels may come from a saved file; they are capped, so the price cannot overflow.
static_assert([] {
  // The sum is made in 64 bits so that the check itself cannot overflow.
  for (const BoosterTable::Row& row : BoosterTable::rows)
    if (std::int64_t{DataLimits::maxLevel} * row.stepPrice + row.startPrice > INT_MAX) return false;
  return true;
}());

// A start price of 50 and a step of 50 give 150 at level 2.
int GameData::Price(BoosterItem item) {
  const BoosterTable::Row& row = BoosterTable::Of(item);
  return row.startPrice + BonusLevel(item) * row.stepPrice;
}

// The score and the combo count are set directly and raise nothing, while MaxCellValue and the
// three level setters do raise their events.
void GameData::ResetOnStart() {
  continueCounter(0);
  bonusTipShowed(0);
  bonusTipShowAfterUse(0);
  score = 0;
  MaxCellValue(2);
  comboCounter = 0;
  HummerBonusLevel(0);
  UndoBonusLevel(0);
  BinBonusLevel(0);
  IsBestScore(0);
}

void GameData::ResetDataPropperties(const std::string& key) {
  // Looked up with find, since operator[] would add an empty record for an unknown key.
  const auto found = gameProperties.find(key);
  if (found == gameProperties.end()) return;
  SaveProgress& record = found->second;
  record.cells.clear();
  record.nextCells.clear();
  record.score = 0;
  for (const BoosterTable::Row& row : BoosterTable::rows) record.*row.savedLevel = 0;
}

}  // namespace Zellory
