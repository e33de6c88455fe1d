/*
 * Plays the whole app without a window, through script lines, taps on named buttons and the bot. A
 * test launches the app on the fixture's data folder, runs lines that act and then give the board
 * time to settle, and compares JSON snapshots of the state. Launching again on the same folder
 * shows what was really stored. An app holds its folder while it lives, so a test that needs the
 * folder for another app closes the first one, unless the refusal itself is under test. Saves are
 * written on a separate thread, so a direct read of the file flushes them first.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "../support/AllocationCounter.h"
#include "AppFixture.h"
#include "app/App.h"
#include "app/GreedyBot.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "app/StopSignals.h"
#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "platform/core/FrameWake.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/ShareSheet.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "screens/UIController.h"
#include "share/ProductPages.h"

namespace {

using GameFlowTest = Zellory::AppFixture;

TEST_F(GameFlowTest, ABoardChosenFromTheMainScreenIsPlayedAndComesBackAfterARestartOfTheApp) {
  Launch();
  EXPECT_EQ(State()["state"], "MAIN_MENU");
  Run({"tap 210 1300", "wait 3", "key back", "wait 1"});
  const nlohmann::json before = State();
  ASSERT_EQ(before["state"], "IN_GAME");
  ASSERT_EQ(before["key"], "Hexagon");
  Run({"place 3 3", "wait 1.5"});
  const nlohmann::json played = State();
  EXPECT_GT(played["cellsOnField"].get<int>(), before["cellsOnField"].get<int>());
  EXPECT_EQ(played["undoHistory"], 1);
  Run({"app focus-lost"});

  // This starts a new app, so the grid, queue and score compared below have to come from the data
  // folder.
  Launch();
  Run({"tap 210 1300", "wait 1"});
  const nlohmann::json restored = State();
  EXPECT_EQ(restored["grid"], played["grid"]);
  EXPECT_EQ(restored["queue"], played["queue"]);
  EXPECT_EQ(restored["Score"], played["Score"]);
  // The undo history does not survive a restart: it held 1 entry before and holds none now, though
  // the move itself is kept.
  EXPECT_EQ(restored["undoHistory"], 0);
}

TEST_F(GameFlowTest, PauseMenuAndHomeReturnToTheMainScreenKeepingTheBoard) {
  Launch();
  Run({"tap 210 1300", "wait 3", "key back", "wait 1", "place 3 3", "wait 1.5"});
  const nlohmann::json played = State();
  // The back key opens the pause menu and, pressed again, closes it; the tap at 90 1845 then
  // reaches the same menu by its button.
  Run({"key back", "wait 1"});
  EXPECT_EQ(State()["state"], "PAUSED");
  Run({"key back", "wait 1"});
  EXPECT_EQ(State()["state"], "IN_GAME");
  Run({"tap 90 1845", "wait 1"});
  ASSERT_EQ(State()["state"], "PAUSED");
  const auto tree = Run({"tree"}).back()["tree"];
  std::string home;
  // The tree lists active objects only, and the interactable entry singles out those that are
  // buttons. Its presence is tested, not its value. The position comes from the tree, so the test
  // does not depend on where the menu places the button.
  for (const auto& o : tree)
    if (o["path"].get<std::string>().ends_with("/HomeButton") && o.contains("interactable")) {
      Run({"tap " + std::to_string(o["x"].get<double>()) + " " + std::to_string(o["y"].get<double>()), "wait 1"});
      break;
    }
  EXPECT_EQ(State()["state"], "MAIN_MENU");
  Run({"tap 210 1300", "wait 1"});
  EXPECT_EQ(State()["grid"], played["grid"]);
}

TEST_F(GameFlowTest, ALostGameIsContinuedTwiceForCoinsThenRestartedAndEveryBoardKeepsItsGame) {
  Launch();
  // 1000 coins cover more than the two continues at 100 each, so the refusal at the third loss is
  // one of count and not of money.
  Zellory::GameData::coins(1000);
  Run({"frames 2", "tap 870 1030", "wait 3", "key back", "wait 1"});
  ASSERT_EQ(State()["key"], "CustomField_1");
  for (int continues = 1; continues <= 2; ++continues) {
    PlayUntilLost("CustomField_1");
    // Taken after the loss, so coins that changed during play do not enter the difference: a
    // balance of 1000 here must read 900 after the continue.
    const nlohmann::json lost = State();
    ASSERT_EQ(lost["state"], "GAME_OVER");
    ASSERT_TRUE(TapButton("ContinueForCoins"));
    const nlohmann::json continued = State();
    EXPECT_EQ(continued["state"], "IN_GAME");
    EXPECT_EQ(continued["continueCounter"], continues);
    EXPECT_EQ(continued["coins"].get<int>(), lost["coins"].get<int>() - 100);
    // A continue has to free at least one cell, or the player would come back to the same lost
    // board.
    EXPECT_GE(lost["cellsOnField"].get<int>() - continued["cellsOnField"].get<int>(), 1);
    EXPECT_EQ(continued["undoHistory"], 0);
  }
  PlayUntilLost("CustomField_1");
  EXPECT_EQ(State()["state"], "GAME_OVER");
  EXPECT_FALSE(TapButton("ContinueForCoins"));
  ASSERT_TRUE(TapButton("RestartButton"));
  const nlohmann::json fresh = State();
  EXPECT_EQ(fresh["state"], "IN_GAME");
  EXPECT_EQ(fresh["Score"], 0);
  // A restart sets the count back to 0, so the new game does not inherit the two continues already
  // used.
  EXPECT_EQ(fresh["continueCounter"], 0);
  Run({"key back", "wait 1", "place 3 3", "wait 2"});
  const nlohmann::json ring = State();
  Run({"tap 90 1845", "wait 1"});
  ASSERT_TRUE(TapButton("HomeButton"));
  // A second board is played while the first is left in mid-game. After the relaunch each must
  // show its own grid, so saving one may not overwrite the other.
  Run({"tap 210 1030", "wait 3", "place 2 2", "wait 2"});
  const nlohmann::json triangle = State();
  EXPECT_EQ(triangle["key"], "Triangle");
  Run({"app quit"});

  Launch();
  Run({"frames 2", "tap 870 1030", "wait 1"});
  EXPECT_EQ(State()["grid"], ring["grid"]);
  Run({"tap 90 1845", "wait 1"});
  ASSERT_TRUE(TapButton("HomeButton"));
  Run({"tap 210 1030", "wait 1"});
  EXPECT_EQ(State()["grid"], triangle["grid"]);
  // Asking for the full capacity scans every line the log still holds, not just the latest few.
  for (const auto& line : engine::Log::Recent(engine::Log::capacity))
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The saved board of the Hexagon as it is on disk once the writes in flight have landed.
nlohmann::json SavedHexagon(const std::filesystem::path& folder) {
  // Without the flush the file could still hold the board from before the last move. The manager
  // is reached through its static instance, so an app must have been launched.
  Zellory::GameManager::instance->saveManager->Flush();
  std::ifstream in(folder / "jsonData.txt");
  return nlohmann::json::parse(in)["Hexagon"];
}

// Counts the cells whose value is above zero, adding each comparison as 0 or 1: [[0, 2], [-1, 4]]
// gives 2.
std::size_t Occupied(const nlohmann::json& grid) {
  std::size_t count = 0;
  for (const auto& column : grid)
    for (const auto& value : column) count += value.get<int>() > 0;
  return count;
}

// Each settled move and booster is on disk without any save of the app's own lifecycle.
TEST_F(GameFlowTest, EveryMoveAndBoosterIsSavedOnceItHasSettled) {
  Launch();
  Run({"tap 210 1300", "wait 3", "key back", "wait 1", "place 3 3", "wait 1.5"});
  // Compares the file with the live state. The state's grid has an entry for every cell while the
  // saved list holds the occupied ones only, hence the comparison of its size with the count.
  const auto expectSaved = [this](const char* what) {
    const nlohmann::json state = State();
    const nlohmann::json saved = SavedHexagon(dataDir);
    EXPECT_EQ(saved["next"], state["queue"]) << what;
    EXPECT_EQ(saved["cells"].size(), Occupied(state["grid"])) << what;
    EXPECT_EQ(saved["score"], state["Score"]) << what;
  };
  expectSaved("move");
  const nlohmann::json beforeBin = State();
  Run({"tap 950 250", "wait 1.5"});
  ASSERT_EQ(State()["boosters"]["Bin"], beforeBin["boosters"]["Bin"].get<int>() - 1);
  expectSaved("bin");
  const std::size_t beforeUndo = Occupied(State()["grid"]);
  Run({"tap 305 250", "wait 1.5"});
  // The bin leaves the placed tiles alone, so fewer occupied cells here mean that undo took back
  // the placement.
  ASSERT_LT(Occupied(State()["grid"]), beforeUndo);
  expectSaved("undo");
  // Undo has just emptied part of the board, so a new piece is placed first to give the hammer
  // something to hit.
  Run({"place 2 2", "wait 1.5", "tap 130 250", "wait 0.5"});
  const nlohmann::json grid = State()["grid"];
  const std::size_t beforeHammer = Occupied(grid);
  // Taps the first occupied cell of a column and moves on to the next column only if the board did
  // not change. The state is read again on each round, so the loop stops at the first tile removed
  // and the one hammer is not followed by stray taps.
  for (std::size_t i = 0; i < grid.size() && Occupied(State()["grid"]) == beforeHammer; ++i)
    for (std::size_t j = 0; j < grid[i].size(); ++j)
      if (grid[i][j].get<int>() > 0) {
        const nlohmann::json tile = Run({"tile " + std::to_string(i) + " " + std::to_string(j)}).back();
        Run({"tap " + tile["x"].dump() + " " + tile["y"].dump(), "wait 1.5"});
        break;
      }
  ASSERT_LT(Occupied(State()["grid"]), beforeHammer);
  expectSaved("hammer");
}

TEST_F(GameFlowTest, ASecondGameOnTheSameDataFolderIsRefused) {
  Launch();
  Zellory::Options options;
  options.headless = true;
  options.dataDir = dataDir.string();
  std::ostringstream secondOut;
  // The fixture's app is still alive and holds the folder, which is what makes the second one
  // refuse.
  Zellory::App second(options, secondOut);
  EXPECT_TRUE(second.refused());
  EXPECT_EQ(second.RunHeadless(), Zellory::App::refusedExit);
  // What a window would show at its first frame.
  second.engine().Frame(engine::HeadlessBackend::frameSeconds, false);
  second.driver().RunLine("tree");
  const nlohmann::json tree = nlohmann::json::parse(secondOut.str())["tree"];
  // An object without a text has no such entry, so value() supplies an empty string instead of
  // throwing.
  EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](const nlohmann::json& o) {
    return o.value("text", "").find("already running") != std::string::npos;
  })) << "the window shows why it does not start";
  EXPECT_FALSE(app->refused());
}

// Saved files that once crashed the game at every launch: it starts, plays, keeps the file aside once
// and rotates no backup for it again.
TEST_F(GameFlowTest, AHostileSavedFileIsKeptAsideOnceAndTheGamePlays) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The deep nesting sits once under a key that is no board and once inside a real board's score,
  // so both skipping a value and reading one are covered.
  const std::string files[] = {R"({"Zzz":)" + deep + "}", R"({"Hexagon":{"score":)" + deep + "}}"};
  for (const std::string& file : files) {
    // The app is closed before its folder is deleted, so that nothing it writes on the way out
    // lands in the new one.
    app.reset();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path saved = dataDir / "jsonData.txt";
    for (int launch = 0; launch < 3; ++launch) {
      // Quitting leaves a good save behind, so the bad bytes are written again before each of the
      // three launches; otherwise the second launch would find nothing wrong.
      std::ofstream(saved, std::ios::trunc) << file;
      Launch();
      Run({"tap 210 1300", "wait 3", "app quit"});
      EXPECT_FALSE(State()["grid"].empty()) << "a board is in play";
    }
    app.reset();
    EXPECT_EQ(engine::Files::ReadText((dataDir / "jsonData.txt.bak").string()), file);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "jsonData.txt.bak.1")) << "the same bytes were kept once";
    // The last quit replaced the bad file with a save that parses and has the board just played.
    EXPECT_TRUE(nlohmann::json::parse(*engine::Files::ReadText(saved.string())).contains("Hexagon"));
  }
}

// Run in a child that cannot write the data folder (a root child drops to an ordinary user first):
// the real coins show and the game says once on screen that progress cannot be saved.
TEST_F(GameFlowTest, AReadOnlyDataFolderShowsTheStoredCoinsAndSaysProgressCannotBeSaved) {
  Launch();
  engine::Preferences::SetInt("coins", 777);
  // Closing the app releases the folder, so the child can open it without being refused as a
  // second game.
  app.reset();
  // The rights for others matter as well: a child that has dropped from root is no longer the
  // owner and reads the folder through them.
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                            std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root ignores the permission bits, so the check would prove nothing without the drop. The
    // group goes first, because after setuid the process no longer has the right to change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    Launch();
    const nlohmann::json tree = Run({"frames 2", "tree"}).back()["tree"];
    const auto notices = std::count_if(tree.begin(), tree.end(), [](const nlohmann::json& o) {
      return o.value("text", "").find("Progress cannot be saved") != std::string::npos;
    });
    if (notices != 1) ::_exit(11);
    if (Zellory::GameData::coins() != 777) ::_exit(12);
    // Closed by hand because _exit runs no destructors. Leaving that way also keeps the forked
    // copy of the test program from going on with the parent's tests.
    app.reset();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Rights are given back before the checks on the status, so that a failed one does not leave a
  // folder that cannot be cleaned up.
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no drop of privileges, 11: no notice, 12: wrong coins";
}

// SIGTERM (like SIGINT and SIGHUP) only sets a flag and wakes a frame loop asleep on a still screen;
// the frame loop then saves the board as at quitting.
TEST_F(GameFlowTest, AStopSignalSavesTheBoardAndEndsTheRun) {
  Launch();
  // Only 0.1 seconds pass after the move, where other tests allow 1.5 for it to settle, so the
  // stop arrives while the move is still fresh.
  Run({"tap 210 1300", "wait 3", "key back", "wait 1", "place 3 3", "wait 0.1"});
  const nlohmann::json played = State();
  Zellory::StopSignals::Install();
  // Play may have asked for a frame already; clearing that request makes the wake seen below the
  // signal's own.
  engine::FrameWake::Clear();
  ASSERT_EQ(::raise(SIGTERM), 0);
  // The wake may come a little after raise returns, so it is polled for up to 200 times 10 ms, two
  // seconds in all.
  for (int i = 0; i < 200 && !engine::FrameWake::Requested(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(engine::FrameWake::Requested()) << "a sleeping frame loop would never see the signal";
  // With the log emptied, the line about saved progress can only come from the stop and not from
  // an earlier save.
  engine::Log::Clear();
  EXPECT_TRUE(app->StopOnSignal());
  EXPECT_TRUE(app->engine().quitRequested());
  const auto log = engine::Log::Recent();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [](const engine::LogLine& l) { return l.text.starts_with("Progress saved to "); }));
  // A run that would have ended with 0 reports the signal in the shell's way: SIGTERM is 15, so
  // 143.
  EXPECT_EQ(Zellory::App::ExitCode(0), 128 + SIGTERM);
  // The flag and the handler belong to the whole process; left in place, they would reach the next
  // launch and later tests.
  Zellory::StopSignals::Clear();
  ::signal(SIGTERM, SIG_DFL);

  Launch();
  Run({"tap 210 1300", "wait 1"});
  const nlohmann::json restored = State();
  EXPECT_EQ(restored["grid"], played["grid"]);
  EXPECT_EQ(restored["queue"], played["queue"]);
}

// A first-time player's rewards: the wheel, videos from the wheel, the shop and the game-over screen,
// a continue for coins, no offer on the third loss, and interstitials on leaving the game-over screen
// except right after a video. The events file holds the events in the order they happened.
TEST_F(GameFlowTest, TheRewardsLoopOfAFirstTimePlayer) {
  Launch("fill");
  Run({"wait 1"});
  ASSERT_TRUE(TapButton("SpinButton"));
  nlohmann::json s = State();
  EXPECT_EQ(s["state"], "SPIN");
  EXPECT_EQ(s["spinNumber"], 2);
  ASSERT_TRUE(TapButton("RunSpinButton"));
  EXPECT_TRUE(State()["spinTurning"]);
  Run({"wait 8"});
  s = State();
  EXPECT_FALSE(s["spinTurning"]);
  // One of the two spins is used, leaving 1, or 2 if the wheel gave a spin. The video's reward is
  // therefore checked against this value and not a fixed one.
  const int afterSpin = s["spinNumber"];
  EXPECT_TRUE(afterSpin == 1 || afterSpin == 2) << "one spin used, one more if the gift was a spin";
  ASSERT_TRUE(TapButton("WatchButton"));
  EXPECT_EQ(State()["ads"]["onScreen"], "video");
  Run({"wait 6"});
  ASSERT_TRUE(TapButton("VideoCloseButton"));
  EXPECT_EQ(State()["spinNumber"], afterSpin + 1);
  Run({"key back", "wait 1"});
  ASSERT_EQ(State()["state"], "MAIN_MENU");

  Run({"tap 870 1030", "wait 3", "key back", "wait 1"});
  ASSERT_EQ(State()["state"], "IN_GAME");
  const int coins = State()["coins"];
  ASSERT_TRUE(TapButton("ShopButton"));
  ASSERT_EQ(State()["state"], "SHOP");
  ASSERT_TRUE(TapButton("WatchVideoButton"));
  Run({"wait 6"});
  // Only three frames pass after the close, because the floating label is short-lived and has to
  // be found in the tree below.
  ASSERT_TRUE(TapButton("VideoCloseButton", "frames 3"));
  bool label = false;
  const nlohmann::json tree = Run({"tree"}).back()["tree"];
  for (const auto& o : tree)
    label = label || (o["path"].get<std::string>().ends_with("/CoinsUpText/Amount") && o.value("text", "") == "+ 50");
  EXPECT_TRUE(label) << "the floating coin label shows the reward";
  EXPECT_EQ(State()["coins"], coins + 50);
  Run({"key back", "wait 1"});
  ASSERT_EQ(State()["state"], "IN_GAME");

  PlayUntilLost("CustomField_1");
  ASSERT_EQ(State()["state"], "GAME_OVER");
  ASSERT_TRUE(TapButton("ContinueForAds"));
  // Switched to empty while the video is still on screen: this one still pays out its continue,
  // but the next loss finds no video to offer.
  Run({"wait 6", "ads video=empty,plexo=empty"});
  ASSERT_TRUE(TapButton("VideoCloseButton"));
  EXPECT_EQ(State()["state"], "IN_GAME");
  EXPECT_EQ(State()["continueCounter"], 1);

  PlayUntilLost("CustomField_1");
  ASSERT_EQ(State()["state"], "GAME_OVER");
  EXPECT_FALSE(TapButton("ContinueForAds")) << "no video any more";
  // Raises the balance to the price of 100 if play left less, and keeps a larger one as it is.
  Zellory::GameData::coins(std::max(Zellory::GameData::coins(), 100));
  ASSERT_TRUE(TapButton("ContinueForCoins"));
  // A continue by video and one by coins share one counter, so the third loss offers neither,
  // whatever the balance.
  EXPECT_EQ(State()["continueCounter"], 2);

  PlayUntilLost("CustomField_1");
  ASSERT_EQ(State()["state"], "GAME_OVER");
  EXPECT_FALSE(TapButton("ContinueForAds"));
  EXPECT_FALSE(TapButton("ContinueForCoins"));
  ASSERT_TRUE(TapButton("RestartButton"));
  s = State();
  EXPECT_EQ(s["ads"]["onScreen"], "none") << "no interstitial right after a video";
  EXPECT_EQ(s["state"], "IN_GAME");

  PlayUntilLost("CustomField_1");
  ASSERT_TRUE(TapButton("RestartButton"));
  s = State();
  EXPECT_EQ(s["ads"]["onScreen"], "interstitial");
  // The restart is held back until the advert is closed, so the state still reads GAME_OVER here
  // and turns to IN_GAME only after the close button.
  EXPECT_EQ(s["state"], "GAME_OVER") << "the new game waits for the interstitial";
  Run({"wait 3"});
  ASSERT_TRUE(TapButton("InterstitialCloseButton"));
  EXPECT_EQ(State()["state"], "IN_GAME");
  // Read before quitting, since the state cannot be asked for once the app is gone; the file is
  // opened only after the app has closed.
  const int logged = State()["eventsLogged"];
  Run({"app quit"});
  app.reset();

  std::vector<std::string> names;
  std::ifstream in(dataDir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
  const std::vector<std::string> video{"Watch video Started", "Watch video Handle reward", "Watch video Closed"};
  // Three videos were watched: at the wheel, in the shop and on the game-over screen. The click
  // events of the wheel and the continue follow their video's Closed event, and the shop video has
  // none of its own.
  std::vector<std::string> expected{"Click Show Spin", "Click Run Spin"};
  expected.insert(expected.end(), video.begin(), video.end());
  expected.push_back("Click Watch video to spin");
  expected.insert(expected.end(), video.begin(), video.end());
  expected.push_back("ZGameOver_1");
  expected.insert(expected.end(), video.begin(), video.end());
  // The number in ZGameOver counts losses across games: 1 to 3 belong to the first game and 4 to
  // the one after the restart. The continue for coins and the interstitial log nothing.
  for (const char* name : {"Click Watch video to Continue", "ZGameOver_2", "ZGameOver_3", "ZGameOver_4"})
    expected.push_back(name);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(names.size(), std::size_t(logged));
}

TEST_F(GameFlowTest, SteadyFramesOfAGameInPlayAllocateNothing) {
  Launch("fill");  // with the banner up and adverts loaded
  Run({"tap 210 1300", "wait 3", "key back", "wait 1", "place 3 3", "wait 2"});
  ASSERT_EQ(State()["state"], "IN_GAME");
  // The move's save is written on a thread of its own; its allocations are not the frame's.
  Zellory::GameManager::instance->saveManager->Flush();
  // A few frames run uncounted, so that one-time work after the state query and the flush is not
  // charged to the steady ones.
  for (int k = 0; k < 5; ++k) app->engine().Frame(engine::HeadlessBackend::frameSeconds, true);
  const std::size_t before = AllocationCounter::count();
  for (int k = 0; k < 120; ++k) app->engine().Frame(engine::HeadlessBackend::frameSeconds, true);
  // The counter is a running total, hence the difference; a single allocation per frame would
  // already show as 120.
  EXPECT_EQ(AllocationCounter::count() - before, 0u);
}

TEST_F(GameFlowTest, TheBotPlaysAWholeGameWithoutErrors) {
  Launch();
  engine::Log::Clear();
  std::ostringstream botOut;
  Zellory::Options options;
  options.headless = true;
  options.seed = 5;
  options.dataDir = dataDir.string();
  options.bot = "greedy";
  options.games = 1;
  options.board = "CustomField_1";
  // The bot's app uses the same data folder and would be refused while the fixture's app is alive.
  app.reset();
  // These properties are static and outlive the app, so they are emptied to let the bot's app
  // start without the previous one's.
  Zellory::GameData::gameProperties.clear();
  Zellory::App botApp(options, botOut);
  EXPECT_EQ(botApp.RunBot(), 0) << botOut.str();
  std::istringstream lines(botOut.str());
  // The first line printed is the JSON record of the game; one game was asked for, so it is the
  // one to check.
  std::string first;
  std::getline(lines, first);
  const auto game = nlohmann::json::parse(first);
  EXPECT_GT(game["moves"].get<int>(), 0);
  EXPECT_EQ(game["board"], "CustomField_1");
}

}  // namespace

namespace {

// A null part and a part without a button both count as not interactable, so callers can pass the
// result of a board lookup directly.
bool Interactable(const engine::Component* part) {
  const auto* button = part ? part->GetComponent<engine::Button>() : nullptr;
  return button && button->interactable;
}

// The tutorial from the settings' tutorial menu: only the source cell and the target place react to
// taps, tapping the source shows the second hint, and the one merge ends it for good.
TEST_F(GameFlowTest, TheTutorialLocksTheBoardToItsMoveAndOneMergeEndsItForGood) {
  Launch();
  EXPECT_EQ(State()["tutorial"], "not started");
  Run({"tap 280 160", "wait 1", "tap 735 1110", "wait 1", "tap 345 760", "wait 1"});
  nlohmann::json s = State();
  ASSERT_EQ(s["state"], "TUTORIAL");
  EXPECT_EQ(s["tutorial"], "running");
  // Both references point into the running app and are valid only until the next Launch, after
  // which the test goes through State alone.
  const Zellory::GameController& board = app->game().board;
  const Zellory::UIController& ui = app->game().ui;
  EXPECT_TRUE(Interactable(board.CellAt(1, 1)));
  EXPECT_FALSE(Interactable(board.CellAt(1, 2)));
  EXPECT_TRUE(Interactable(board.TileAt(1, 4)));
  EXPECT_FALSE(Interactable(board.TileAt(2, 4)));
  EXPECT_TRUE(ui.tutorial_1->activeInHierarchy());
  // The driver is asked for the cell's position, so the tap follows the board's layout instead of
  // fixed coordinates.
  const nlohmann::json source = Run({"tile 1 1"}).back();
  Run({"tap " + std::to_string(source["x"].get<double>()) + " " + std::to_string(source["y"].get<double>()),
       "wait 0.5"});
  EXPECT_FALSE(ui.tutorial_1->activeInHierarchy());
  EXPECT_TRUE(ui.tutorial_2->activeInHierarchy());
  Run({"place 1 4", "wait 3"});
  s = State();
  EXPECT_EQ(s["state"], "IN_GAME");
  EXPECT_EQ(s["tutorial"], "finished");
  EXPECT_EQ(s["key"], "Hexagon");
  // The same tile was locked during the tutorial; the lock has to be lifted when the merge ends
  // it.
  EXPECT_TRUE(Interactable(board.TileAt(2, 4)));
  EXPECT_FALSE(ui.tutorial_2->activeInHierarchy());
  Launch();
  s = State();
  EXPECT_EQ(s["tutorial"], "finished");
  // No popup after the relaunch: a finished tutorial is not offered again.
  EXPECT_EQ(s["popup"], nullptr);
}

}  // namespace

namespace {

// The headless walk of tools/screens-walk.txt: a first launch through the policy, the tutorial offer,
// the settings, the language, the links and the tutorial, then the back key out to the quit dialog.
TEST_F(GameFlowTest, TheHeadlessScreensWalkShowsItsStepsInStateAndLinks) {
  LaunchAsIs();
  // Only the walk's own links: other tests of this program open the game's pages too.
  engine::Device::ClearOpenedLinks();
  std::ifstream script(std::filesystem::path(ZELLORY_LANG_DIR).parent_path().parent_path() / "tools/screens-walk.txt");
  ASSERT_TRUE(script);
  std::vector<std::string> lines;
  for (std::string line; std::getline(script, line);) lines.push_back(line);
  std::vector<nlohmann::json> states;
  nlohmann::json links;
  // The states are kept in the order the script prints them, while a later links reply replaces an
  // earlier one.
  for (const nlohmann::json& printed : Run(lines)) {
    if (printed.contains("state")) states.push_back(printed);
    if (printed.contains("links")) links = printed["links"];
  }
  // The checks below go by position, so a state command added to or removed from the script shifts
  // them all; the exact count catches that first.
  ASSERT_EQ(states.size(), 9u);
  EXPECT_EQ(states[0]["popup"], "policy");
  EXPECT_EQ(states[1]["popup"], "tutorialMenu");
  EXPECT_EQ(states[2]["popup"], "language");
  EXPECT_EQ(states[2]["language"], "German");
  EXPECT_EQ(states[2]["sound"], "off");
  EXPECT_EQ(states[2]["music"], "off");
  EXPECT_EQ(states[3]["tutorial"], "running");
  EXPECT_EQ(states[5]["state"], "IN_GAME");
  EXPECT_EQ(states[5]["tutorial"], "finished");
  EXPECT_EQ(states[6]["popup"], "pause");
  EXPECT_EQ(states[7]["popup"], "quit");
  EXPECT_EQ(states[8]["popup"], nullptr);
  // The list is compared as a whole, so an extra link or another order fails too.
  EXPECT_EQ(links, (nlohmann::json{"market://details?id=com.vantorelle.zellory",
                                   Zellory::ProductPages::DesktopBase() + std::string(Zellory::ProductPages::contact)}))
      << "without a feedback address the mail button opens the about page's contact section";
  // German and the muted sound stay after a restart.
  LaunchAsIs();
  const nlohmann::json again = State();
  EXPECT_EQ(again["language"], "German");
  EXPECT_EQ(again["music"], "off");
  EXPECT_EQ(again["popup"], nullptr);
}

// A headless game only records what it would open, even with a display to open it on: a share of a
// lost game hands its picture to nothing.
TEST_F(GameFlowTest, AHeadlessGameRecordsThePictureItSharesAndOpensNothing) {
  std::vector<std::string> handed;
  // Stands in for the system's opener and notes what it is given, so a picture that got through
  // would be seen here instead of on a display.
  engine::Device::SetOpener([&handed](const std::string& what) { handed.push_back(what); });
  // The history is shared by the whole program; shares of earlier tests would spoil the count of
  // exactly one.
  engine::ShareSheet::ClearHistory();
  Launch();
  Run({"tap 210 1300", "wait 3", "key back", "wait 1"});
  PlayUntilLost("Hexagon");
  ASSERT_EQ(State()["state"], "GAME_OVER");
  ASSERT_TRUE(TapButton("ShareButton", "wait 2"));
  ASSERT_EQ(engine::ShareSheet::History().size(), 1u);
  EXPECT_FALSE(engine::ShareSheet::History().back().imagePath.empty());
  // The message is evaluated only when the check fails, and then the list has a first entry to
  // print.
  EXPECT_TRUE(handed.empty()) << handed.front();
}

}  // namespace
