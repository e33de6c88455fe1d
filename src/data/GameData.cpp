/*
 * Keeps coins, counters and bonus levels in the preferences store and the running scores in
 * memory, and turns bonus levels into prices. Reads of stored numbers pass through a clamp, so
 * callers get a bounded value whatever the store holds. Setters change the value first and raise
 * their event afterwards, so a listener that reads back sees the new state.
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
constexpr std::string_view undoBonusLevelKey = "undoBonusLevel";
constexpr std::string_view hummerBonusLevelKey = "hummerBonusLevel";
constexpr std::string_view binBonusLevelKey = "binBonusLevel";

// Levels may come from a saved file, so the price is clamped rather than left to overflow.
int Price(int level, int start, int delta) {
  // The sum is done in 64 bits and narrowed only after the clamp. Level 3 with start 100 and delta
  // 50 gives 3 * 50 + 100 = 250.
  const std::int64_t price = std::int64_t{level} * delta + start;
  return static_cast<int>(std::clamp<std::int64_t>(price, INT_MIN, INT_MAX));
}

// Stored numbers are range-checked where they are read: the store may hold anything.
int Count(std::string_view key) { return DataLimits::Clamp(Preferences::GetInt(key, 0), DataLimits::maxCount); }
int Level(std::string_view key) { return DataLimits::Clamp(Preferences::GetInt(key, 0), DataLimits::maxLevel); }

}  // namespace

int GameData::coins() { return DataLimits::Clamp(Preferences::GetInt(coinsKey, 0), DataLimits::maxCoins); }

void GameData::coins(int value) {
  // A spend is tried by passing the balance that would remain. With 50 coins, a price of 50 passes
  // 0 and goes through, while a price of 60 passes -10 and leaves the store untouched.
  if (value < 0) {
    OnCoinsNotEnough.Raise();
    return;
  }
  // Read before SetInt, because afterwards coins() would return the new balance and a spend could
  // not be told from a gain.
  const int old = coins();
  value = std::min(value, DataLimits::maxCoins);
  // A spend reaches the file only with the saved board that shows what it bought.
  if (value < old) Preferences::Hold();
  Preferences::SetInt(coinsKey, value);
  OnCoinsChange.Raise();
  // Going from 100 to 130 raises both events; going to 70, or setting 100 again, raises only
  // OnCoinsChange.
  if (value > old) OnCoinsAdded.Raise();
}

int GameData::IsBestScore() { return Count(isBestScoreKey); }
void GameData::IsBestScore(int value) { Preferences::SetInt(isBestScoreKey, value); }

int GameData::continueCounter() { return Count(continueCounterKey); }
void GameData::continueCounter(int value) { Preferences::SetInt(continueCounterKey, value); }

int GameData::bonusTipShowed() { return Count(bonusTipShowedKey); }

void GameData::bonusTipShowed(int value) {
  Preferences::SetInt(bonusTipShowedKey, value);
  // Setting 0, as ResetOnStart does, clears the flag without raising focusAtBonus.
  if (value != 0) GameManagerSignals::focusAtBonus.Raise();
}

int GameData::bonusTipShowAfterUse() { return Count(bonusTipShowAfterUseKey); }
void GameData::bonusTipShowAfterUse(int value) { Preferences::SetInt(bonusTipShowAfterUseKey, value); }

int GameData::UndoBonusLevel() { return Level(undoBonusLevelKey); }

void GameData::UndoBonusLevel(int value) {
  // Stored before the event, so a listener that calls UndoPrice gets the price of the new level.
  Preferences::SetInt(undoBonusLevelKey, DataLimits::Clamp(value, DataLimits::maxLevel));
  onUndoTurnPriceChange.Raise();
}

int GameData::HummerBonusLevel() { return Level(hummerBonusLevelKey); }

void GameData::HummerBonusLevel(int value) {
  Preferences::SetInt(hummerBonusLevelKey, DataLimits::Clamp(value, DataLimits::maxLevel));
  onHummerPriceChange.Raise();
}

int GameData::BinBonusLevel() { return Level(binBonusLevelKey); }

void GameData::BinBonusLevel(int value) {
  Preferences::SetInt(binBonusLevelKey, DataLimits::Clamp(value, DataLimits::maxLevel));
  onBinPriceChange.Raise();
}

int GameData::Score() { return score; }

void GameData::Score(int value) {
  score = std::min(value, DataLimits::maxScore);
  // Only a strictly higher score counts as a new best. With a top of 100, a score of 100 changes
  // nothing, while 104 becomes the top and adds one to IsBestScore, which stops at INT_MAX instead
  // of overflowing.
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
  // Without a listener the count is kept, so it is not lost before anyone has read it.
  if (value >= 1 && !onCombo.Empty()) {
    onCombo.Raise();
    comboCounter = 0;
  }
}

int GameData::UndoPrice() {
  return Price(UndoBonusLevel(), GameConfig::undoTurnStartPrice, GameConfig::undoTurnDeltaPrice);
}

int GameData::HummerPrice() {
  return Price(HummerBonusLevel(), GameConfig::clearCellsStartPrice, GameConfig::clearCellsDeltaPrice);
}

int GameData::BinPrice() {
  return Price(BinBonusLevel(), GameConfig::clearNextCellsStartPrice, GameConfig::clearNextCellsDeltaPrice);
}

// Score and combo are set directly and raise no event here, while MaxCellValue and the three level
// setters do notify their listeners.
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
  // Looked up with find, since operator[] would add an empty record for an unknown key and
  // StartGame treats a present key as a game to continue.
  const auto found = gameProperties.find(key);
  if (found == gameProperties.end()) return;
  SaveProgress& record = found->second;
  record.cells.clear();
  record.nextCells.clear();
  record.score = 0;
  record.undoLevel = 0;
  record.hummerLevel = 0;
  record.binLevel = 0;
}

}  // namespace Zellory
