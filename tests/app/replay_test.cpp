#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/game/StoredPreferences.h"
#include "AppFixture.h"
#include "board/model/FieldLayout.h"
#include "data/BoardTable.h"
#include "flow/GameManager.h"
#include "platform/device/ShareSheet.h"
#include "platform/storage/Files.h"
#include "share/ReplayLink.h"

namespace Zellory {
namespace {

using nlohmann::json;

// A bot's game, then the game watched again through the scene, with what the player keeps on disk
// (the saved games and the preferences) read before and after.
class ReplayTest : public AppFixture {
 protected:
  static constexpr const char* ring = "CustomField_1";

  void OpenRing() {
    Run({"frames 2", "tap 870 1030", "wait 3", "key back", "wait 1"});
    ASSERT_EQ(State()["key"], ring);
  }
  void PlayARingGame() {
    Launch();
    OpenRing();
    LoseTheGame();
  }
  void LoseTheGame() {
    PlayUntilLost(ring);
    over = State();
    ASSERT_EQ(over["state"], "GAME_OVER");
    Run({"wait 3"});  // the saves of the lost game land
    Remember();
  }
  void Remember() {
    savedFile = SavedFile();
    preferences = Preferences();
    ASSERT_FALSE(savedFile.empty());
    ASSERT_TRUE(preferences.contains("coins"));
  }
  std::string SavedFile() const {
    if (GameManager::instance && GameManager::instance->saveManager) GameManager::instance->saveManager->Flush();
    return engine::Files::ReadText((dataDir / "jsonData.txt").string()).value_or("");
  }
  std::map<std::string, std::string> Preferences() const {
    return StoredPreferences((dataDir / "preferences.sqlite").string());
  }
  void ExpectProgressUntouched() {
    EXPECT_EQ(SavedFile(), savedFile) << "the saved games changed";
    EXPECT_EQ(Preferences(), preferences) << "the stored preferences changed";
  }
  // Opens the replay with `button` (none: it is open) at `speed` and lets it play to its end; returns the seconds it
  // took.
  int WatchToTheEnd(const std::string& button, int speed) {
    if (!button.empty()) {
      EXPECT_TRUE(TapButton(button, "frames 1"));
    }
    EXPECT_EQ(State()["state"], "REPLAY");
    for (int taps = 0; taps < 3 && State()["replay"]["speed"] != speed; ++taps)
      TapButton("ReplaySpeedButton", "frames 1");
    EXPECT_EQ(State()["replay"]["speed"], speed);
    int seconds = 0;
    for (; seconds < 3600 && State()["state"] == "REPLAY" && !State()["replay"]["ended"].get<bool>(); ++seconds)
      Run({"wait 1"});
    Run({"wait 3"});
    return seconds;
  }
  // The scene's board, piece and score are the game's last ones.
  void ExpectTheGameEnd(const json& end) {
    EXPECT_EQ(end["shown"], over["shown"]);
    EXPECT_EQ(end["queue"], over["queue"]);
    EXPECT_EQ(end["Score"], over["Score"]);
    EXPECT_EQ(end["coins"], over["coins"]) << "the replay credited coins";
  }

  json over;
  std::string savedFile;
  std::map<std::string, std::string> preferences;
};

TEST_F(ReplayTest, TheGameJustEndedPlaysBackToItsEndAtEachSpeedAndLeavesTheProgressAlone) {
  PlayARingGame();
  std::map<int, int> seconds;
  for (const int speed : {1, 4}) {
    seconds[speed] = WatchToTheEnd("ReplayButton", speed);
    const json end = State();
    EXPECT_EQ(end["replay"]["played"], end["replay"]["moves"]);
    ExpectTheGameEnd(end);
    ASSERT_TRUE(TapButton("ReplayCloseButton", "wait 2"));
    const json back = State();
    EXPECT_EQ(back["state"], "GAME_OVER");
    EXPECT_EQ(back["screens"], over["screens"]);
    EXPECT_EQ(back["eventsLogged"], over["eventsLogged"]) << "the game's end was told again";
    ExpectTheGameEnd(back);
    ExpectProgressUntouched();
  }
  EXPECT_GT(seconds[1], 20);
  EXPECT_LE(seconds[4] * 3, seconds[1]) << "4x took " << seconds[4] << " s, 1x " << seconds[1] << " s";
}

// A game continued after it was lost, quit and gone on with in the next run plays back through the
// continue's blast and the going-on to its end.
TEST_F(ReplayTest, AContinuedGameGoneOnWithAfterAQuitPlaysBackToItsEnd) {
  Launch();
  GameData::coins(1000);
  OpenRing();
  PlayUntilLost(ring);
  ASSERT_TRUE(TapButton("ContinueForCoins"));
  Run({"wait 2", "app quit"});
  Launch();
  OpenRing();
  LoseTheGame();
  WatchToTheEnd("ReplayButton", 4);
  ExpectTheGameEnd(State());
  ASSERT_TRUE(TapButton("ReplayCloseButton", "wait 2"));
  ExpectProgressUntouched();
}

// A lost game without a record (its board saved before records were kept) offers nothing to watch.
TEST_F(ReplayTest, ALostGameWithoutARecordOffersNoReplay) {
  const Grid<int> layout = FieldLayout::Parse(BoardTable::rows[*GameRecord::BoardOf(ring)].layout);
  json cells = json::array();
  for (std::size_t i = 0; i < layout.size(); ++i)
    for (std::size_t j = 0; j < layout[i].size(); ++j)
      if (layout[i][j] == 1) cells.push_back({{"i", i}, {"j", j}, {"v", 1 + (i * 3 + j) % 6}});
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir / "jsonData.txt") << json{
      {ring,
       {{"score", 10},
        {"topScore", 20},
        {"undo", 0},
        {"hummer", 0},
        {"bin", 0},
        {"cells", cells},
        {"next", {1}}}}}.dump();
  Launch();
  Run({"tap 870 1030", "wait 3"});
  ASSERT_EQ(State()["state"], "GAME_OVER");
  EXPECT_FALSE(TapButton("ReplayButton"));
  EXPECT_TRUE(TapButton("RestartButton")) << "the game-over screen takes taps";
}

// Paused, the replay makes no move; a step makes one. The back key closes it, and a quit while it plays
// writes the player's game as it was.
TEST_F(ReplayTest, PauseHoldsTheMovesAndAStepMakesExactlyOne) {
  PlayARingGame();
  ASSERT_TRUE(TapButton("ReplayButton", "wait 4"));
  ASSERT_TRUE(TapButton("ReplayPauseButton", "wait 2"));
  const json paused = State()["replay"];
  ASSERT_TRUE(paused["paused"].get<bool>());
  const int played = paused["played"];
  ASSERT_GT(played, 0);
  Run({"wait 5"});
  EXPECT_EQ(State()["replay"]["played"], played);
  ASSERT_TRUE(TapButton("ReplayStepButton", "wait 3"));
  EXPECT_EQ(State()["replay"]["played"], played + 1);
  Run({"wait 3"});
  EXPECT_EQ(State()["replay"]["played"], played + 1);

  Run({"key back", "wait 2"});
  EXPECT_EQ(State()["state"], "GAME_OVER");
  ExpectTheGameEnd(State());
  ASSERT_TRUE(TapButton("ReplayButton", "wait 6"));
  Run({"app quit"});
  ExpectProgressUntouched();
}

// A new best keeps its game beside the board's saved one; after a quit the main screen offers it, and
// it plays to the end of that game.
TEST_F(ReplayTest, ABoardsBestGameIsWatchedFromTheMainScreenAfterAQuit) {
  PlayARingGame();
  const json saved = json::parse(savedFile)[ring];
  ASSERT_TRUE(saved.contains("bestRecord")) << saved.dump();
  EXPECT_EQ(saved["bestRecord"], saved["record"]);
  ASSERT_TRUE(TapButton("HomeButton", "wait 2"));
  Run({"app quit"});
  Launch();
  const json home = State();
  ASSERT_EQ(home["state"], "MAIN_MENU");
  Remember();
  WatchToTheEnd(std::string("ReplayButton_") + ring, 4);
  ExpectTheGameEnd(State());
  ASSERT_TRUE(TapButton("ReplayCloseButton", "wait 2"));
  const json back = State();
  EXPECT_EQ(back["state"], "MAIN_MENU");
  ExpectProgressUntouched();
  // The next game unlocks from where the player's last one left off, not the replay.
  for (const char* number : {"Score", "TopScore", "MaxCellValue"}) EXPECT_EQ(back[number], home[number]) << number;
}

// The share text carries the link of the board's best game; launched with that link's record the game
// opens watching it, and a bad one is told once in the log while the game starts as usual.
TEST_F(ReplayTest, TheSharedLinkOpensTheGameWatchingTheBestGame) {
  PlayARingGame();
  const std::string best = json::parse(savedFile)[ring]["bestRecord"];
  engine::ShareSheet::ClearHistory();
  ASSERT_TRUE(TapButton("ShareButton", "wait 1"));
  ASSERT_EQ(engine::ShareSheet::History().size(), 1u);
  const std::string shared = engine::ShareSheet::History().back().text;
  EXPECT_NE(shared.find(ReplayLink::For(best) + "\n"), std::string::npos) << shared;
  EXPECT_NE(shared.find("://"), std::string::npos) << shared;
  Run({"app quit"});

  for (const std::string& bad : {std::string("AQ-not-a-record"), std::string(GameRecord::maxText + 1, 'A')}) {
    Options options = DefaultOptions();
    options.replay = bad;
    engine::Log::Clear();
    LaunchAsIs(options);
    const json lines = Run({"wait 1", "log 200"}).back()["log"];
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const json& l) {
                              return l["text"].get<std::string>().find("is not watched") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(State()["state"], "MAIN_MENU");
    Run({"app quit"});
  }

  Options options = DefaultOptions();
  options.replay = best;
  LaunchAsIs(options);
  Run({"wait 0.5"});
  Remember();
  WatchToTheEnd("", 4);
  ExpectTheGameEnd(State());
  Run({"key back", "wait 2"});
  EXPECT_EQ(State()["state"], "MAIN_MENU");
  ExpectProgressUntouched();
}

}  // namespace
}  // namespace Zellory
