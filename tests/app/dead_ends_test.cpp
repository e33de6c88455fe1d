#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ExplorerSession.h"
#include "board/model/FieldLayout.h"
#include "data/BoardTable.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace {

using Zellory::GameData;

class DeadEndsTest : public Zellory::AppFixture {
 protected:
  // The hexagon board full but for (3, 3), with a piece that merges with nothing.
  static Zellory::SaveProgress OnePieceFromFull() {
    Zellory::SaveProgress record;
    const auto layout = Zellory::FieldLayout::Parse(Zellory::BoardTable::rows[0].layout);
    for (std::size_t i = 0; i < layout.size(); ++i)
      for (std::size_t j = 0; j < layout[i].size(); ++j)
        if (layout[i][j] == 1 && !(i == 3 && j == 3))
          record.cells.emplace_back(int(i), int(j), 1 + (int(i) * 3 + int(j)) % 6);
    record.nextCells = {7};
    return record;
  }
  void PlayHexagon() {
    Run({"tap 210 1300", "wait 3"});
    if (State()["popup"] == "help") Run({"key back", "wait 1"});
    ASSERT_EQ(State()["state"], "IN_GAME");
  }
  nlohmann::json Tree() { return Run({"tree"}).back()["tree"]; }
  bool Present(const std::string& name) {
    for (const auto& o : Tree())
      if (o["path"].get<std::string>().ends_with("/" + name)) return true;
    return false;
  }
  bool Interactable(const std::string& name) {
    for (const auto& o : Tree())
      if (o["path"].get<std::string>().ends_with("/" + name)) return o.value("interactable", false);
    return false;
  }
  // The first text shown under an object whose path ends with `name`.
  std::string TextOf(const std::string& name) {
    for (const auto& o : Tree()) {
      const std::string path = o["path"].get<std::string>();
      if ((path.ends_with("/" + name) || path.find("/" + name + "/") != std::string::npos) && o.contains("text"))
        return o["text"].get<std::string>();
    }
    return "";
  }
  static bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Recent(engine::Log::capacity))
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }
  static bool NoThrownTrigger() {
    for (const auto& line : engine::Log::Recent(engine::Log::capacity))
      if (line.text.find("trigger!") != std::string::npos || line.text.find("xception") != std::string::npos)
        return false;
    return true;
  }
};

// The tutorial has no pause, shop or wheel to lock the game behind; the back key asks to leave it.
TEST_F(DeadEndsTest, TheTutorialHidesItsWaysOutAndTheBackKeyLeavesItNotDone) {
  LaunchAsIs();
  Run({"wait 1", "tap 540 630", "wait 1", "tap 345 760", "wait 1.5"});
  ASSERT_EQ(State()["state"], "TUTORIAL");
  for (const char* control : {"PauseButton", "ShopButton", "SpinButton", "HammerButton"})
    EXPECT_FALSE(Present(control)) << control;
  Run({"tap 90 1825", "wait 1", "tap 890 1644", "wait 1"});
  EXPECT_EQ(State()["state"], "TUTORIAL");
  EXPECT_NE(Run({"hit 540 250"}).back()["hit"], "Canvas/PopupCanvas/LockImage");
  EXPECT_TRUE(Present("Tutorial_1"));
  EXPECT_EQ(TextOf("Tutorial_1"), "Drag the piece onto the highlighted cell");

  Run({"key back", "wait 1"});
  EXPECT_EQ(State()["popup"], "leaveTutorial");
  ASSERT_TRUE(TapButton("StayButton"));
  EXPECT_EQ(State()["state"], "TUTORIAL");
  Run({"key back", "wait 1"});
  ASSERT_TRUE(TapButton("LeaveButton"));
  const nlohmann::json left = State();
  EXPECT_EQ(left["state"], "MAIN_MENU");
  EXPECT_EQ(left["tutorial"], "not started");
  EXPECT_TRUE(left["popup"].is_null());
  EXPECT_TRUE(NoThrownTrigger());
}

// The game is lost 0.6 s after the board fills: whatever opens in that moment closes onto the
// game-over screen, with its Restart reachable and an armed hammer given back.
TEST_F(DeadEndsTest, WhatOpensInTheMomentBeforeTheGameOverClosesOntoIt) {
  struct Case {
    const char* control;
    const char* during;
    const char* waited;  // the log line that proves the race was run
  };
  // The hammer is armed over the board and put down by the game-over screen.
  for (const Case& c : {Case{"ShopButton", "SHOP", "Lose waits until SHOP ends"},
                        Case{"SpinButton", "SPIN", "Lose waits until SPIN ends"},
                        Case{"PauseButton", "PAUSED", "Lose waits until PAUSED ends"}, Case{"HammerButton", "", ""}}) {
    SCOPED_TRACE(c.control);
    Launch();
    const int hammers = Zellory::GameData::Stock(Zellory::BoosterItem::Hammer);
    GameData::gameProperties["Hexagon"] = OnePieceFromFull();
    PlayHexagon();
    engine::Log::Clear();
    Run({"place 3 3", "wait 0.1"});
    ASSERT_EQ(State()["state"], "IN_GAME");
    const bool hammer = std::string(c.control) == "HammerButton";
    ASSERT_TRUE(TapButton(c.control, "wait 0.1"));
    if (hammer) {
      EXPECT_TRUE(State()["hammerMode"].get<bool>());
    }
    Run({"wait 1.5"});
    if (!hammer) {
      EXPECT_EQ(State()["state"], c.during);
      EXPECT_TRUE(Logged(c.waited));
      Run({"key back", "wait 1.5"});
    }
    const nlohmann::json over = State();
    EXPECT_EQ(over["state"], "GAME_OVER");
    EXPECT_FALSE(over["hammerMode"].get<bool>());
    EXPECT_EQ(over["boosters"]["Hammer"], hammers);
    EXPECT_TRUE(NoThrownTrigger());
    ASSERT_TRUE(TapButton("RestartButton", "wait 2"));
    EXPECT_EQ(State()["state"], "IN_GAME");
    Run({"app quit"});
    Launch();
    EXPECT_EQ(Zellory::GameData::Stock(Zellory::BoosterItem::Hammer), hammers);
  }
}

// A booster's price popup opened in that moment closes with the game-over screen: nothing is bought
// over a finished game and Restart is reachable.
TEST_F(DeadEndsTest, ABoosterPopupOpenedInTheMomentBeforeTheGameOverClosesWithNothingBought) {
  for (const char* control : {"HammerButton", "BinButton"}) {
    SCOPED_TRACE(control);
    Launch();
    GameData::coins(1000);
    for (const Zellory::BoosterItem item : Zellory::boosterItems) GameData::Stock(item, 0);
    GameData::gameProperties["Hexagon"] = OnePieceFromFull();
    PlayHexagon();
    engine::Log::Clear();
    Run({"place 3 3", "wait 0.1"});
    ASSERT_TRUE(TapButton(control, "wait 0.1"));
    ASSERT_FALSE(State()["popup"].is_null());
    Run({"wait 1.5"});
    const nlohmann::json over = State();
    EXPECT_EQ(over["state"], "GAME_OVER");
    EXPECT_TRUE(over["popup"].is_null());
    EXPECT_FALSE(TapButton("UseButton"));
    EXPECT_FALSE(State()["hammerMode"].get<bool>());
    EXPECT_EQ(GameData::coins(), 1000);
    EXPECT_NE(Run({"hit 540 250"}).back()["hit"], "Canvas/PopupCanvas/LockImage");
    EXPECT_TRUE(TapButton("RestartButton", "wait 2"));
    EXPECT_EQ(State()["state"], "IN_GAME");
    EXPECT_TRUE(NoThrownTrigger());
  }
}

// A board started anew drops its first piece onto the board before dealing the next; paused during
// that drop, the pause menu stays (the first game's help does not cover it), and left, the board
// saved has a piece to play, not cells without one, which the next launch would refuse.
TEST_F(DeadEndsTest, LeavingABoardStartedAnewWhileItsFirstPieceDropsSavesNoHalfDealtBoard) {
  Launch();
  GameData::gameProperties["Hexagon"] = OnePieceFromFull();
  PlayHexagon();
  Run({"key back", "wait 1"});
  ASSERT_TRUE(TapButton("HomeButton"));
  const auto startAnew = [this](const char* wait) {
    ASSERT_TRUE(TapButton("ResetButton_Hexagon"));
    ASSERT_EQ(State()["popup"], "resetRequest");
    ASSERT_TRUE(TapButton("ConfirmButton", "wait 0"));
    Run({"key back", wait});
    ASSERT_EQ(State()["state"], "PAUSED");
    ASSERT_EQ(State()["popup"], "pause");
  };
  startAnew("wait 0.2");
  ASSERT_TRUE(State()["queue"].empty()) << "the first piece has dropped already";
  ASSERT_TRUE(TapButton("HomeButton"));
  ASSERT_EQ(State()["state"], "MAIN_MENU");
  Run({"app quit"});
  const nlohmann::json saved = nlohmann::json::parse(std::ifstream(dataDir / "jsonData.txt"), nullptr, false);
  ASSERT_TRUE(saved.contains("Hexagon"));
  EXPECT_EQ(saved["Hexagon"]["cells"].empty(), saved["Hexagon"]["next"].empty()) << saved["Hexagon"].dump();
  engine::Log::Clear();
  Launch();
  EXPECT_FALSE(Logged("dropped"));

  // The drop ends under the pause menu, where the first game's help once replaced it.
  GameData::gameProperties["Hexagon"] = OnePieceFromFull();
  PlayHexagon();
  Run({"key back", "wait 1"});
  ASSERT_TRUE(TapButton("HomeButton"));
  startAnew("wait 1.5");
  EXPECT_TRUE(TapButton("ResumeButton"));
  EXPECT_EQ(State()["state"], "IN_GAME");
}

// The tutorial's merge earns coins that count up on screen; quit in the middle of it, the stored
// coins are all of them, as after waiting.
TEST_F(DeadEndsTest, AQuitWhileTheTutorialsCoinsCountUpStoresThemAll) {
  int earned = -1;
  for (const char* then : {"wait 3", "frames 5"}) {
    SCOPED_TRACE(then);
    std::filesystem::remove_all(dataDir);
    LaunchAsIs();
    Run({"wait 1", "tap 540 630", "wait 1", "tap 345 760", "wait 1.5"});
    ASSERT_EQ(State()["state"], "TUTORIAL");
    const int before = engine::Preferences::GetInt("coins");
    Run({"place 1 4", then, "app quit"});
    const int stored = engine::Preferences::GetInt("coins") - before;
    if (earned < 0) {
      earned = stored;
      ASSERT_GT(earned, 0);
    }
    EXPECT_EQ(stored, earned);
  }
}

// The close button is "not now": nothing is stored, and the tutorial is offered until answered.
TEST_F(DeadEndsTest, ThePolicyClosedAndTheTutorialOfferClosedAreBothAskedAgainAtTheNextLaunch) {
  for (int launch = 0; launch < 2; ++launch) {
    LaunchAsIs();
    Run({"wait 1"});
    EXPECT_EQ(State()["popup"], "policy") << launch;
    ASSERT_TRUE(TapButton("CloseButton"));
    EXPECT_EQ(State()["popup"], "tutorialMenu") << launch;
    Run({"key back", "wait 1"});
    EXPECT_TRUE(State()["popup"].is_null());
    Run({"app quit"});
  }
  LaunchAsIs();
  Run({"wait 1"});
  ASSERT_TRUE(TapButton("AgreeButton"));
  ASSERT_TRUE(TapButton("SkipButton"));
  LaunchAsIs();
  Run({"wait 1"});
  EXPECT_TRUE(State()["popup"].is_null());
}

// The Quit button only stops the loop; the headless run then saves as `app quit` does.
TEST_F(DeadEndsTest, TheQuitButtonOfAHeadlessRunSavesTheGames) {
  Launch();
  PlayHexagon();
  Run({"place 3 3", "wait 1.5", "key back", "wait 1"});
  ASSERT_TRUE(TapButton("HomeButton"));
  Run({"key back", "wait 1"});
  std::string quit;
  for (const auto& o : Tree())
    if (o["path"].get<std::string>().ends_with("/QuitButton"))
      quit = "tap " + std::to_string(o["x"].get<double>()) + " " + std::to_string(o["y"].get<double>());
  ASSERT_FALSE(quit.empty());
  app.reset();
  std::filesystem::remove(dataDir / "jsonData.txt");
  const std::filesystem::path script = dataDir / "quit.txt";
  std::ofstream(script) << "wait 0.5\nkey back\nwait 1\n" << quit << "\nwait 1\n";
  Zellory::Options options = DefaultOptions();
  options.script = script.string();
  LaunchAsIs(options);
  EXPECT_EQ(app->RunHeadless(), 0);
  EXPECT_TRUE(Logged("Progress saved to"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "jsonData.txt"));
}

// "No continue left" only when none is left; Undo enabled only with a turn to take back; the shop
// sells no board.
TEST_F(DeadEndsTest, LabelsAndButtonsSayOnlyWhatTheyCanDo) {
  Launch();
  GameData::coins(1000);
  GameData::gameProperties["Hexagon"] = OnePieceFromFull();
  PlayHexagon();
  EXPECT_FALSE(Interactable("UndoButton"));
  Run({"place 3 3", "wait 2"});
  ASSERT_EQ(State()["state"], "GAME_OVER");
  EXPECT_FALSE(Present("NoContinue"));
  ASSERT_TRUE(TapButton("ContinueForCoins", "wait 1.5"));
  ASSERT_EQ(State()["state"], "IN_GAME");
  EXPECT_FALSE(Interactable("UndoButton"));
  Run({"place 3 3", "wait 1.5"});
  EXPECT_EQ(Interactable("UndoButton"), State()["undoHistory"].get<int>() > 0);
  GameData::continueCounter(Zellory::GameConfig::continueForAdsCount);
  PlayUntilLost("Hexagon");
  ASSERT_EQ(State()["state"], "GAME_OVER");
  EXPECT_TRUE(Present("NoContinue"));
  ASSERT_TRUE(TapButton("RestartButton", "wait 2"));
  if (State()["popup"] == "help") Run({"key back", "wait 1"});
  EXPECT_FALSE(Interactable("UndoButton"));
  ASSERT_TRUE(TapButton("ShopButton"));
  ASSERT_EQ(State()["state"], "SHOP");
  EXPECT_FALSE(Present("BoardPrice"));
}

// A board played for the first time shows its own best, none, in play and on the main screen, not
// the best of the board played before it.
TEST_F(DeadEndsTest, ABoardPlayedForTheFirstTimeHasNoBestOfAnotherBoard) {
  Launch();
  Zellory::SaveProgress square;
  square.cells = {{0, 0, 3}};
  square.nextCells = {2};
  square.topScore = 400;
  GameData::gameProperties["Square"] = square;
  Run({"tap 870 1350", "wait 3"});
  if (State()["popup"] == "help") Run({"key back", "wait 1"});
  ASSERT_EQ(State()["key"], "Square");
  EXPECT_EQ(TextOf("TopScore"), "400");
  Run({"key back", "wait 1"});
  ASSERT_TRUE(TapButton("HomeButton"));
  PlayHexagon();
  EXPECT_EQ(State()["TopScore"], 0);
  EXPECT_EQ(TextOf("TopScore"), "0");
  Run({"key back", "wait 1"});
  ASSERT_TRUE(TapButton("HomeButton"));
  EXPECT_EQ(TextOf("ModeButton_Hexagon/Best"), "NEW");
  EXPECT_EQ(TextOf("ModeButton_Square/Best"), "BEST 400");
  Run({"app quit"});
  const nlohmann::json saved = nlohmann::json::parse(std::ifstream(dataDir / "jsonData.txt"), nullptr, false);
  EXPECT_EQ(saved["Hexagon"]["topScore"], 0);
  EXPECT_EQ(saved["Square"]["topScore"], 400);
}

// Seeds of sessions that once broke a rule of play; each must now play through. 740: a board left
// while its first piece dropped was saved half dealt. 1765, 4014, 4410: a booster bought from its
// price popup, opened as the board filled, armed a hammer on the game-over screen. 12: a quit
// during the tutorial's merge stored only the coins counted up so far.
TEST(ExplorerSeeds, SessionsThatOnceFailedPlayThrough) {
  engine::Log::SetEcho(false);
  for (const std::uint64_t seed : std::vector<std::uint64_t>{12, 740, 1765, 4014, 4410}) {
    Zellory::ExplorerSession session(seed, 40,
                                     std::filesystem::temp_directory_path() /
                                         ("zellory_seed_" + std::to_string(::getpid()) + "_" + std::to_string(seed)));
    const auto outcome = session.Run();
    EXPECT_FALSE(outcome.failure) << seed << ": " << outcome.failure.value_or("");
  }
}

}  // namespace
