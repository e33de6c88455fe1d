/*
 * Checks the game's shared static state by calling its setters, then looking at the getter, at the
 * preferences store under the literal key, and at the order of the events raised. Coins and
 * booster levels live in the store, so a test can plant a value there directly and read it through
 * the getter. Listeners go on after the set-up calls where only the tested step should be
 * recorded. This state outlives a test object, so the tests rely on the fixture for a clean start,
 * and the one that changes the configuration texts puts them back itself.
 */
#include <climits>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "data/Config.h"
#include "data/DataLimits.h"
#include "data/GameConfig.h"
#include "data/GameData.h"

namespace Zellory {
namespace {

using engine::Preferences;

class GameDataTest : public DataFixture {
 protected:
  // Records the events raised, in order.
  void Watch() {
    // The handlers capture this and are not removed here, so the listeners must be cleared before
    // another test runs, or they would write into a destroyed fixture.
    GameData::OnCoinsChange.Add(this, [this] { raised.push_back("change"); });
    GameData::OnCoinsAdded.Add(this, [this] { raised.push_back("added"); });
    GameData::OnCoinsNotEnough.Add(this, [this] { raised.push_back("notEnough"); });
    GameData::OnCoinsUp.Add(this, [this] { raised.push_back("coinsUp"); });
    GameData::onScoresChanged.Add(this, [this] { raised.push_back("score"); });
    GameData::onTopScoresChanged.Add(this, [this] { raised.push_back("topScore"); });
    // This event carries the new value, so the text records it too: setting 5 gives "max 5".
    GameData::onMaxValueChanged.Add(this, [this](int v) { raised.push_back("max " + std::to_string(v)); });
    GameData::onUndoTurnPriceChange.Add(this, [this] { raised.push_back("undoPrice"); });
    GameData::onHummerPriceChange.Add(this, [this] { raised.push_back("hummerPrice"); });
    GameData::onBinPriceChange.Add(this, [this] { raised.push_back("binPrice"); });
    GameManagerSignals::focusAtBonus.Add(this, [this] { raised.push_back("focusAtBonus"); });
  }

  // Holds the events since the last clear. Comparing the whole vector catches a surplus or
  // misplaced event as well as an absent one.
  std::vector<std::string> raised;
};

TEST_F(GameDataTest, CoinSetterStoresAndRaises) {
  struct Case {
    int balance, request, stored;
    std::vector<std::string> events;
  };
  // From a balance of 5, a request for 8 raises "change" before "added", and 3 raises "change"
  // alone. A request of -1 raises only "notEnough" and leaves 5 stored. Zero is a valid balance,
  // and only a negative request is refused.
  const Case cases[] = {
      {5, 5, 5, {"change"}},  // same value: a change but nothing added
      {5, 8, 8, {"change", "added"}}, {5, 3, 3, {"change"}}, {5, 0, 0, {"change"}},  // spending the whole balance
      {5, -1, 5, {"notEnough"}},                                                     // refused: nothing stored
      {0, -100, 0, {"notEnough"}},
  };
  Watch();
  for (const Case& c : cases) {
    // The balance is planted in the store, not through the setter, so the set-up cannot be refused
    // and has no part in the recorded events.
    Preferences::SetInt("coins", c.balance);
    raised.clear();
    GameData::coins(c.request);
    // The fallback of -99 is no valid balance, so an absent key cannot pass for a stored 0.
    EXPECT_EQ(Preferences::GetInt("coins", -99), c.stored) << c.balance << " -> " << c.request;
    EXPECT_EQ(raised, c.events) << c.balance << " -> " << c.request;
  }
}

// A buyer adds a one-shot pair of handlers, sets the balance minus the price, and removes both
// once either has run; the shop listener stays for good.
class Buyer {
 public:
  // Both handlers must be in place before the balance is set, because the setter raises its event
  // before it returns. With 100 coins and a price of 100 it sets 0 and Bought runs; a second
  // purchase asks for -100 and Refused runs.
  void Buy(int price) {
    GameData::OnCoinsChange.Add(this, &Buyer::Bought);
    GameData::OnCoinsNotEnough.Add(this, &Buyer::Refused);
    GameData::coins(GameData::coins() - price);
  }
  void Bought() {
    ++bought;
    Done();
  }
  void Refused() {
    ++refused;
    Done();
  }
  int bought = 0;
  int refused = 0;

 private:
  // Runs inside the event that called Bought or Refused, so a signal has to allow a handler to
  // remove itself while it is being raised. Both handlers go, whichever ran; one left behind would
  // count the next purchase twice.
  void Done() {
    GameData::OnCoinsChange.Remove(this, &Buyer::Bought);
    GameData::OnCoinsNotEnough.Remove(this, &Buyer::Refused);
  }
};

TEST_F(GameDataTest, PurchaseOfTheWholeBalanceSucceedsThenTheNextIsRefused) {
  int shopOpened = 0;
  // Registered under the fixture, not the buyer, so the buyer's own removals leave it in place.
  // That is why one listener remains after both purchases.
  GameData::OnCoinsNotEnough.Add(this, [&] { ++shopOpened; });
  // Set before the buyer exists, so this change is not counted as a purchase.
  GameData::coins(100);
  Buyer buyer;

  buyer.Buy(100);
  EXPECT_EQ(GameData::coins(), 0);
  EXPECT_EQ(buyer.bought, 1);
  EXPECT_EQ(buyer.refused, 0);
  EXPECT_EQ(shopOpened, 0);
  EXPECT_TRUE(GameData::OnCoinsChange.Empty());
  EXPECT_EQ(GameData::OnCoinsNotEnough.Count(), 1u);

  // Buying again with the same object shows that the pair can be added anew after it removed
  // itself.
  buyer.Buy(100);
  EXPECT_EQ(GameData::coins(), 0);
  EXPECT_EQ(buyer.bought, 1);
  EXPECT_EQ(buyer.refused, 1);
  EXPECT_EQ(shopOpened, 1);
  EXPECT_TRUE(GameData::OnCoinsChange.Empty());
  EXPECT_EQ(GameData::OnCoinsNotEnough.Count(), 1u);
}

TEST_F(GameDataTest, ScoreRaisesTheBestScoreOnlyWhenAbove) {
  // The starting best is set before listening begins, so the recorded list holds only what the
  // steps raise.
  GameData::TopScore(500);
  Watch();
  struct Step {
    int score, topScore, isBest;
  };
  // Equalling the best of 500 does not count as beating it. 510 and 520 each lift the best and add
  // one to the counter, giving 2, and the drop to 300 leaves both as they were.
  for (const Step& s : {Step{500, 500, 0}, Step{510, 510, 1}, Step{520, 520, 2}, Step{300, 520, 2}}) {
    GameData::Score(s.score);
    EXPECT_EQ(GameData::Score(), s.score);
    EXPECT_EQ(GameData::TopScore(), s.topScore) << s.score;
    EXPECT_EQ(GameData::IsBestScore(), s.isBest) << s.score;
  }
  // Four score changes give four "score" events. The two new bests add no event of their own, and
  // neither does the direct call to the best score setter below.
  EXPECT_EQ(raised, (std::vector<std::string>{"score", "score", "score", "score"}));

  raised.clear();
  GameData::TopScore(10);
  EXPECT_TRUE(raised.empty());
}

TEST_F(GameDataTest, ComboIsShownThenStartsAgainOnlyWhenSomeoneListens) {
  // With no listener the count stays at 3, since the return to zero belongs to showing it.
  GameData::ComboCounter(3);
  EXPECT_EQ(GameData::ComboCounter(), 3);

  std::vector<int> seen;
  // The handler reads the counter during the event and sees 1, then 4. The reset to 0 must
  // therefore come after the listeners have run, or they would show 0.
  GameData::onCombo.Add(this, [&] { seen.push_back(GameData::ComboCounter()); });
  // Zero raises nothing, so clearing the combo is not shown as one.
  GameData::ComboCounter(0);
  EXPECT_TRUE(seen.empty());
  GameData::ComboCounter(1);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(GameData::ComboCounter(), 0);
  GameData::ComboCounter(4);
  EXPECT_EQ(seen, (std::vector<int>{1, 4}));
  EXPECT_EQ(GameData::ComboCounter(), 0);
}

TEST_F(GameDataTest, InMemoryValuesRaiseTheirEvents) {
  Watch();
  GameData::MaxCellValue(5);
  GameData::CoinsUp(20);
  EXPECT_EQ(GameData::MaxCellValue(), 5);
  EXPECT_EQ(GameData::CoinsUp(), 20);
  EXPECT_EQ(raised, (std::vector<std::string>{"max 5", "coinsUp"}));
}

TEST_F(GameDataTest, BonusTipRaisesFocusOnlyWhenNotZero) {
  Watch();
  GameData::bonusTipShowed(0);
  EXPECT_TRUE(raised.empty());
  GameData::bonusTipShowed(1);
  EXPECT_EQ(raised, std::vector<std::string>{"focusAtBonus"});
  // The test is for not zero, not for positive: -1 raises the event as well.
  GameData::bonusTipShowed(-1);
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(GameDataTest, LevelsRaiseTheirPriceEventAndSetThePrice) {
  using Setter = void (*)(int);
  using Getter = int (*)();
  struct Case {
    Setter level;
    Getter price;
    const char* event;
    int startPrice;
    std::vector<std::pair<int, int>> levelToPrice;
  };
  // Undo costs 50 plus 50 a level, so level 2 gives 150. The other two cost 100 plus 100 a level,
  // so hummer level 3 gives 400 and bin level 1 gives 200.
  const Case cases[] = {
      // Levels saturate at 0 and at the highest level, so no price is negative or overflows.
      {&GameData::UndoBonusLevel,
       &GameData::UndoPrice,
       "undoPrice",
       50,
       {{2, 150}, {INT_MAX, DataLimits::maxLevel * 50 + 50}}},
      {&GameData::HummerBonusLevel,
       &GameData::HummerPrice,
       "hummerPrice",
       100,
       {{3, 400}, {INT_MIN, 100}, {-100, 100}}},
      {&GameData::BinBonusLevel, &GameData::BinPrice, "binPrice", 100, {{1, 200}}},
  };
  Watch();
  for (const Case& c : cases) {
    // Read before the first level is set, so it checks the price at the default level 0.
    EXPECT_EQ(c.price(), c.startPrice) << c.event;
    for (const auto& [level, price] : c.levelToPrice) {
      raised.clear();
      c.level(level);
      // One event is expected even when the level stays put: INT_MIN and then -100 both end at
      // level 0, and both raise it.
      EXPECT_EQ(raised, std::vector<std::string>{c.event});
      EXPECT_EQ(c.price(), price) << c.event << " level " << level;
    }
  }
}

// Every value kept in the preferences store, with its key and its default; reads are never cached.
TEST_F(GameDataTest, StoredValuesUseTheirKeysAndDefaults) {
  using Setter = void (*)(int);
  using Getter = int (*)();
  struct Case {
    const char* key;
    Getter get;
    Setter set;
  };
  // Getter and setter share one overloaded name, and the type of the field picks which of them the
  // address means.
  const Case cases[] = {
      {"coins", &GameData::coins, &GameData::coins},
      {"isBestSrore", &GameData::IsBestScore, &GameData::IsBestScore},
      {"continueCounter", &GameData::continueCounter, &GameData::continueCounter},
      {"bonusTipShowed", &GameData::bonusTipShowed, &GameData::bonusTipShowed},
      {"bonusTipShowAfterUse", &GameData::bonusTipShowAfterUse, &GameData::bonusTipShowAfterUse},
      {"undoBonusLevel", &GameData::UndoBonusLevel, &GameData::UndoBonusLevel},
      {"hummerBonusLevel", &GameData::HummerBonusLevel, &GameData::HummerBonusLevel},
      {"binBonusLevel", &GameData::BinBonusLevel, &GameData::BinBonusLevel},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.get(), 0) << c.key;
    // 7 goes in through the setter and is looked up under the key; 11 goes in under the key and is
    // read through the getter. Both numbers must lie inside the range of every key listed, or they
    // would come back clamped.
    c.set(7);
    EXPECT_EQ(Preferences::GetInt(c.key, -99), 7) << c.key;
    Preferences::SetInt(c.key, 11);
    EXPECT_EQ(c.get(), 11) << c.key;
  }
}

// The store may hold anything (an old build, another program): every number reads within its range,
// and a value set above the cap saturates there, so a gain added to it cannot overflow.
TEST_F(GameDataTest, StoredNumbersReadWithinTheirRangeAndSaturate) {
  using Getter = int (*)();
  using Setter = void (*)(int);
  const struct {
    const char* key;
    Getter get;
    // Null means that only reading is checked for that key; the loop skips the setter.
    Setter set;
    int high;
  } cases[] = {
      {"coins", &GameData::coins, &GameData::coins, DataLimits::maxCoins},
      {"isBestSrore", &GameData::IsBestScore, nullptr, DataLimits::maxCount},
      {"continueCounter", &GameData::continueCounter, nullptr, DataLimits::maxCount},
      {"bonusTipShowed", &GameData::bonusTipShowed, nullptr, DataLimits::maxCount},
      {"bonusTipShowAfterUse", &GameData::bonusTipShowAfterUse, nullptr, DataLimits::maxCount},
      {"undoBonusLevel", &GameData::UndoBonusLevel, &GameData::UndoBonusLevel, DataLimits::maxLevel},
      {"hummerBonusLevel", &GameData::HummerBonusLevel, &GameData::HummerBonusLevel, DataLimits::maxLevel},
      {"binBonusLevel", &GameData::BinBonusLevel, &GameData::BinBonusLevel, DataLimits::maxLevel},
  };
  for (const auto& c : cases) {
    Preferences::SetInt(c.key, INT_MIN);
    EXPECT_EQ(c.get(), 0) << c.key;
    Preferences::SetInt(c.key, INT_MAX);
    EXPECT_EQ(c.get(), c.high) << c.key;
    if (c.set) {
      c.set(INT_MAX);
      EXPECT_EQ(Preferences::GetInt(c.key), c.high) << c.key;
    }
  }
  // The loop left coins at the cap. The sum is formed as an int before the setter can clamp it, so
  // the cap has to stay at least one gain below INT_MAX.
  GameData::coins(GameData::coins() + GameConfig::combine7Bonus);
  EXPECT_EQ(GameData::coins(), DataLimits::maxCoins);
  GameData::Score(INT_MAX);
  EXPECT_EQ(GameData::Score(), DataLimits::maxScore);
  EXPECT_EQ(GameData::TopScore(), DataLimits::maxScore);
  GameData::Score(GameData::Score() + 128);
  EXPECT_EQ(GameData::Score(), DataLimits::maxScore);
}

TEST_F(GameDataTest, ResetOnStartClearsTheGameButKeepsCoinsAndBest) {
  GameData::coins(40);
  // The best is set before the score, so a score of 300 stays below 900 and does not change it.
  GameData::TopScore(900);
  GameData::Score(300);
  GameData::CoinsUp(7);
  GameData::IsBestScore(3);
  GameData::continueCounter(2);
  GameData::bonusTipShowed(1);
  GameData::bonusTipShowAfterUse(1);
  // No combo listener exists yet, so the 4 stays in the counter and the reset has something to
  // clear.
  GameData::ComboCounter(4);
  GameData::UndoBonusLevel(2);
  GameData::HummerBonusLevel(3);
  GameData::BinBonusLevel(4);
  GameData::MaxCellValue(6);
  Watch();
  int combos = 0;
  GameData::onCombo.Add(this, [&] { ++combos; });

  GameData::ResetOnStart();

  // The order is part of the check. Score and combo go back to zero without an event, and the
  // largest cell value restarts at 2, not 0.
  EXPECT_EQ(raised, (std::vector<std::string>{"max 2", "hummerPrice", "undoPrice", "binPrice"}));
  EXPECT_EQ(combos, 0);
  EXPECT_EQ(GameData::coins(), 40);
  EXPECT_EQ(GameData::TopScore(), 900);
  EXPECT_EQ(GameData::CoinsUp(), 7);
  EXPECT_EQ(GameData::Score(), 0);
  EXPECT_EQ(GameData::MaxCellValue(), 2);
  EXPECT_EQ(GameData::ComboCounter(), 0);
  EXPECT_EQ(GameData::IsBestScore(), 0);
  EXPECT_EQ(GameData::continueCounter(), 0);
  EXPECT_EQ(GameData::bonusTipShowed(), 0);
  EXPECT_EQ(GameData::bonusTipShowAfterUse(), 0);
  EXPECT_EQ(GameData::UndoPrice(), 50);
  EXPECT_EQ(GameData::HummerPrice(), 100);
  EXPECT_EQ(GameData::BinPrice(), 100);
}

TEST_F(GameDataTest, ResetDataProppertiesEmptiesOneRecordButKeepsItsBest) {
  SaveProgress played;
  played.cells = {{0, 3, 2}, {1, 4, 5}};
  played.nextCells = {1, 2};
  played.score = 120;
  played.topScore = 450;
  played.undoLevel = 1;
  played.hummerLevel = 2;
  played.binLevel = 3;
  GameData::gameProperties["Hexagon"] = played;
  GameData::gameProperties["Cross"] = played;

  GameData::ResetDataPropperties("Hexagon");
  // This board has no record, and resetting it must not create one; the size of 2 at the end
  // checks that.
  GameData::ResetDataPropperties("Square");

  // Looking up with at, not with brackets, matters here: brackets would insert an empty record and
  // hide a lost one.
  const SaveProgress& hexagon = GameData::gameProperties.at("Hexagon");
  EXPECT_TRUE(hexagon.cells.empty());
  EXPECT_TRUE(hexagon.nextCells.empty());
  EXPECT_EQ(hexagon.score, 0);
  EXPECT_EQ(hexagon.topScore, 450);
  EXPECT_EQ(hexagon.undoLevel, 0);
  EXPECT_EQ(hexagon.hummerLevel, 0);
  EXPECT_EQ(hexagon.binLevel, 0);
  EXPECT_EQ(GameData::gameProperties.at("Cross").cells, played.cells);
  EXPECT_EQ(GameData::gameProperties.at("Cross").score, 120);
  EXPECT_EQ(GameData::gameProperties.size(), 2u);
}

TEST_F(GameDataTest, ConfigBuildsTheMailLinkAndTheFilePaths) {
  // Spaces and punctuation of the texts are percent-encoded, so mail programs read the whole body.
  EXPECT_EQ(Config::regularEmail(),
            "mailto:?subject=Zellory&body=Hello%2C%20Vantorelle%20Team%21%20I%20want%20to%20say...");
  // These texts are shared by the whole program, so they are set back below before the test ends.
  Config::emailAdress = "team@example.org";
  Config::regularEmailSubject = "Zellory & friends?";
  Config::regularEmailBody = "Grüße\nline=2";
  // Encoding works on UTF-8 bytes: ü becomes %C3%BC, ß becomes %C3%9F and the line break %0A. The
  // & and = must be encoded too, or they would split the query into further fields.
  EXPECT_EQ(Config::regularEmail(),
            "mailto:team@example.org?subject=Zellory%20%26%20friends%3F&body=Gr%C3%BC%C3%9Fe%0Aline%3D2");
  Config::emailAdress = "";
  Config::regularEmailSubject = "Zellory";
  Config::regularEmailBody = "Hello, Vantorelle Team! I want to say...";
  EXPECT_EQ(GameConfig::path(), folder.string() + "/jsonData.txt");
  EXPECT_EQ(GameConfig::tutorial(), folder.string() + "/tutorial.txt");
  EXPECT_EQ(GameConfig::maxWidth * GameConfig::maxHeight, 108);
}

}  // namespace
}  // namespace Zellory
