#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "../support/game/StoredPreferences.h"
#include "ActionsFixture.h"
#include "actions/HammerController.h"
#include "data/GameConfig.h"
#include "data/ProgressSignals.h"
#include "data/Spend.h"

namespace Zellory {
namespace {

// What a spender leaves on disk when the game stops at the worst moments: the preferences file is
// read as the next launch reads it (another connection after a crash, the store reopened after a
// quit), never the values in memory.
class SpendWiringTest : public ActionsTest {
 protected:
  void SetUp() override {
    ActionsTest::SetUp();
    prefs = (folder / "preferences.sqlite").string();
    ASSERT_TRUE(engine::Preferences::Open(prefs));
    engine::Preferences::SetInt("ShowedHelp", 1);
    GameData::coins(500);
  }

  // The number stored under `key` in the preferences file, or `absent` when it holds none.
  int Stored(const std::string& key, int absent) const { return StoredNumber(prefs, key).value_or(absent); }

  // The board in the saved-game file; null when there is none yet.
  static nlohmann::json SavedBoard() {
    std::ifstream in(GameConfig::path());
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json saved = nlohmann::json::parse(text.str(), nullptr, false);
    return saved.is_object() && saved.contains("Hexagon") ? saved["Hexagon"] : nlohmann::json();
  }

  // A game in play on a 5 x 3 board (the state the saves copy the board in), as a restore makes it.
  void Play(const std::vector<Cell>& cells, std::vector<int> next = {1}) {
    UseBoard(Full(5, 3));
    SaveProgress& record = GameData::gameProperties["Hexagon"];
    record = {};
    for (const Cell& c : cells) record.cells.emplace_back(c.i, c.j, c.v);
    record.nextCells = std::move(next);
    manager->Play();
    Frame();
    ASSERT_EQ(manager->CurrentState(), State::IN_GAME);
    manager->saveManager->Save();
  }

  void Landed() {
    Frames(2);
    manager->saveManager->Flush();
  }

  std::string prefs;
};

struct Spender {
  const char* name;
  std::string key;  // the preferences key it pays from
  int stock;        // the free uses of every booster before, 0: paid with coins
  int before;       // what the key holds before the spend
  int after;        // and once the board that shows its work is saved
  void (*spend)(class SpendWiring&);
};

// A 5 x 3 board with three cells and a 5 queued (new pieces carry smaller values).
class SpendWiring : public SpendWiringTest, public ::testing::WithParamInterface<int> {
 public:
  void Hammer() {
    handler->Clear();
    RunFor(0.5);
    ASSERT_TRUE(game->isInHammerBonus());
    game->listHammer()[0]->ClearCell();
  }
  void Bin() {
    handler->ResetNextCell();
    for (int k = 0; k < 240 && !atWork; ++k) Frame();
  }
  void Undo() {
    DragHexTo(0, TileWorld(0, 0));
    Settle();
    Landed();
    boardBefore = SavedBoard();
    handler->UndoTurn();
  }
  void Continue() {
    FillBoard(*game);
    manager->SaveGameProgress();
    boardBefore = SavedBoard();
    manager->SecondChance(Spend::ForCoins(GameConfig::continueForCoinsPrice));
  }

 protected:
  const Spender& spender() const;
  // Plays the spend and notes what a crash at the moment its board shows the work would leave: the
  // booster's end is that moment, the continue's return.
  void SpendNow() {
    const Spender& s = spender();
    for (const BoosterItem item : boosterItems) GameData::Stock(item, s.stock);
    Play({{0, 1, 1}, {2, 1, 2}, {4, 2, 3}}, {5});
    ASSERT_EQ(Stored(s.key, 1), s.before);
    boardBefore = SavedBoard();
    ProgressSignals::boosterDone.Add(this, [this, &s](BoosterItem, bool) {
      if (atWork) return;
      atWork = Stored(s.key, 1);
      boardAtWork = SavedBoard();
    });
    s.spend(*this);
    if (!atWork) {
      atWork = Stored(s.key, 1);
      boardAtWork = SavedBoard();
    }
    ASSERT_NE(GameData::gameProperties["Hexagon"].cells.size(), 0u);
  }

  std::optional<int> atWork;
  nlohmann::json boardBefore, boardAtWork;
};

const Spender spenders[] = {
    {"free hammer", "Hammer", 1, 1, 0, [](SpendWiring& t) { t.Hammer(); }},
    {"bought hammer", "coins", 0, 500, 400, [](SpendWiring& t) { t.Hammer(); }},
    {"free bin", "Bin", 1, 1, 0, [](SpendWiring& t) { t.Bin(); }},
    {"bought bin", "coins", 0, 500, 400, [](SpendWiring& t) { t.Bin(); }},
    {"free undo", "Undo", 1, 1, 0, [](SpendWiring& t) { t.Undo(); }},
    {"bought undo", "coins", 0, 500, 450, [](SpendWiring& t) { t.Undo(); }},
    {"continue for coins", "coins", 1, 500, 400, [](SpendWiring& t) { t.Continue(); }},
};

const Spender& SpendWiring::spender() const { return spenders[GetParam()]; }

std::string SpenderName(const ::testing::TestParamInfo<int>& info) {
  std::string name = spenders[info.param].name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

// Killed when the board shows the work but is not saved yet: the spend is not on disk either.
// Killed once that board has landed: both are.
TEST_P(SpendWiring, ACrashKeepsTheSpendAndItsBoardTogether) {
  SpendNow();
  EXPECT_EQ(boardAtWork, boardBefore);
  EXPECT_EQ(atWork, spender().before) << "stored before its board";

  Landed();
  EXPECT_NE(SavedBoard(), boardBefore);
  EXPECT_EQ(Stored(spender().key, 1), spender().after) << "its board saved without it";
}

// Quitting at that moment: the quit's save carries the board and the spend.
TEST_P(SpendWiring, AQuitStoresTheSpendWithItsBoard) {
  SpendNow();
  manager->OnApplicationQuit();
  engine::Preferences::Close();
  EXPECT_NE(SavedBoard(), boardBefore);
  ASSERT_TRUE(engine::Preferences::Open(prefs));
  EXPECT_EQ(engine::Preferences::GetInt(spender().key, 1), spender().after);
}

// Quitting once the save has gone out: nothing the spend bought comes back free.
TEST_P(SpendWiring, AQuitAfterTheSaveKeepsTheSpend) {
  SpendNow();
  Landed();
  Frames(30);
  manager->OnApplicationQuit();
  engine::Preferences::Close();
  EXPECT_NE(SavedBoard(), boardBefore);
  ASSERT_TRUE(engine::Preferences::Open(prefs));
  EXPECT_EQ(engine::Preferences::GetInt(spender().key, 1), spender().after);
}

INSTANTIATE_TEST_SUITE_P(EverySpender, SpendWiring, ::testing::Range(0, int(std::size(spenders))), SpenderName);

}  // namespace
}  // namespace Zellory
