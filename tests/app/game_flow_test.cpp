#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../support/AllocationCounter.h"
#include "app/App.h"
#include "app/GreedyBot.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "app/StopSignals.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/storage/Preferences.h"

namespace {

// The whole game behind the scripted driver, as `zellory --headless --script` runs it.
class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dataDir = std::filesystem::temp_directory_path() / ("zellory_flow_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override {
    app.reset();
    std::filesystem::remove_all(dataDir);
  }
  void Launch() {
    app.reset();
    Zellory::GameData::gameProperties.clear();
    Zellory::Options options;
    options.headless = true;
    options.seed = 11;
    options.dataDir = dataDir.string();
    app = std::make_unique<Zellory::App>(options, out);
  }
  // Runs script lines with the frames they ask for; returns the JSON lines printed.
  std::vector<nlohmann::json> Run(const std::vector<std::string>& lines) {
    out.str("");
    for (const std::string& line : lines) {
      app->driver().RunLine(line);
      while (!app->driver().idle()) {
        app->driver().BeforeFrame();
        app->engine().Frame(engine::HeadlessBackend::frameSeconds, false);
      }
    }
    std::vector<nlohmann::json> printed;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) printed.push_back(nlohmann::json::parse(l));
    return printed;
  }
  nlohmann::json State() { return Run({"state"}).back(); }
  // Lets the greedy bot play on until the game is lost.
  void PlayUntilLost(const std::string& board) {
    std::ostringstream botOut;
    Zellory::GreedyBot bot(app->driver(), app->game(), botOut, board, 1);
    for (int frame = 0; frame < 2'000'000 && bot.BeforeFrame(); ++frame)
      app->engine().Frame(engine::HeadlessBackend::frameSeconds, false);
    Run({"wait 1"});
  }
  // Taps the active button whose path ends with `name`; false when there is none.
  bool TapButton(const std::string& name) {
    const nlohmann::json tree = Run({"tree"}).back()["tree"];
    for (const auto& o : tree)
      if (o["path"].get<std::string>().ends_with("/" + name) && o.value("interactable", false)) {
        Run({"tap " + std::to_string(o["x"].get<double>()) + " " + std::to_string(o["y"].get<double>()), "wait 1"});
        return true;
      }
    return false;
  }

  std::filesystem::path dataDir;
  std::ostringstream out;
  std::unique_ptr<Zellory::App> app;
};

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

  Launch();
  Run({"tap 210 1300", "wait 1"});
  const nlohmann::json restored = State();
  EXPECT_EQ(restored["grid"], played["grid"]);
  EXPECT_EQ(restored["queue"], played["queue"]);
  EXPECT_EQ(restored["Score"], played["Score"]);
  EXPECT_EQ(restored["undoHistory"], 0);
}

TEST_F(GameFlowTest, PauseMenuAndHomeReturnToTheMainScreenKeepingTheBoard) {
  Launch();
  Run({"tap 210 1300", "wait 3", "key back", "wait 1", "place 3 3", "wait 1.5"});
  const nlohmann::json played = State();
  Run({"key back", "wait 1"});
  EXPECT_EQ(State()["state"], "PAUSED");
  Run({"key back", "wait 1"});
  EXPECT_EQ(State()["state"], "IN_GAME");
  Run({"tap 90 1845", "wait 1"});
  ASSERT_EQ(State()["state"], "PAUSED");
  const auto tree = Run({"tree"}).back()["tree"];
  std::string home;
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
  Zellory::GameData::coins(1000);
  Run({"frames 2", "tap 870 1030", "wait 3", "key back", "wait 1"});
  ASSERT_EQ(State()["key"], "CustomField_1");
  for (int continues = 1; continues <= 2; ++continues) {
    PlayUntilLost("CustomField_1");
    const nlohmann::json lost = State();
    ASSERT_EQ(lost["state"], "GAME_OVER");
    ASSERT_TRUE(TapButton("ContinueForCoins"));
    const nlohmann::json continued = State();
    EXPECT_EQ(continued["state"], "IN_GAME");
    EXPECT_EQ(continued["continueCounter"], continues);
    EXPECT_EQ(continued["coins"].get<int>(), lost["coins"].get<int>() - 100);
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
  EXPECT_EQ(fresh["continueCounter"], 0);
  Run({"key back", "wait 1", "place 3 3", "wait 2"});
  const nlohmann::json ring = State();
  Run({"tap 90 1845", "wait 1"});
  ASSERT_TRUE(TapButton("HomeButton"));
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
  for (const auto& line : engine::Log::Recent(engine::Log::capacity))
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The saved board of the Hexagon as it is on disk once the writes in flight have landed.
nlohmann::json SavedHexagon(const std::filesystem::path& folder) {
  Zellory::GameManager::instance->saveManager->Flush();
  std::ifstream in(folder / "jsonData.txt");
  return nlohmann::json::parse(in)["Hexagon"];
}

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
  ASSERT_LT(Occupied(State()["grid"]), beforeUndo);
  expectSaved("undo");
  Run({"place 2 2", "wait 1.5", "tap 130 250", "wait 0.5"});
  const nlohmann::json grid = State()["grid"];
  const std::size_t beforeHammer = Occupied(grid);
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
  Zellory::App second(options, secondOut);
  EXPECT_TRUE(second.refused());
  EXPECT_EQ(second.RunHeadless(), Zellory::App::refusedExit);
  second.driver().RunLine("tree");
  const nlohmann::json tree = nlohmann::json::parse(secondOut.str())["tree"];
  EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](const nlohmann::json& o) {
    return o.value("text", "").find("already running") != std::string::npos;
  })) << "the window shows why it does not start";
  EXPECT_FALSE(app->refused());
}

// Run in a child that cannot write the data folder (a root child drops to an ordinary user first):
// the real coins show and the game says once on screen that progress cannot be saved.
TEST_F(GameFlowTest, AReadOnlyDataFolderShowsTheStoredCoinsAndSaysProgressCannotBeSaved) {
  Launch();
  engine::Preferences::SetInt("coins", 777);
  app.reset();
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                            std::filesystem::perms::others_read |
                                            std::filesystem::perms::others_exec);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    Launch();
    const nlohmann::json tree = Run({"frames 2", "tree"}).back()["tree"];
    const auto notices = std::count_if(tree.begin(), tree.end(), [](const nlohmann::json& o) {
      return o.value("text", "").find("Progress cannot be saved") != std::string::npos;
    });
    if (notices != 1) ::_exit(11);
    if (Zellory::GameData::coins() != 777) ::_exit(12);
    app.reset();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no drop of privileges, 11: no notice, 12: wrong coins";
}

// SIGTERM (like SIGINT and SIGHUP) only sets a flag; the frame loop then saves the board as at quitting.
TEST_F(GameFlowTest, AStopSignalSavesTheBoardAndEndsTheRun) {
  Launch();
  Run({"tap 210 1300", "wait 3", "key back", "wait 1", "place 3 3", "wait 0.1"});
  const nlohmann::json played = State();
  Zellory::StopSignals::Install();
  ASSERT_EQ(::raise(SIGTERM), 0);
  engine::Log::Clear();
  EXPECT_TRUE(app->StopOnSignal());
  EXPECT_TRUE(app->engine().quitRequested());
  const auto log = engine::Log::Recent();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [](const engine::LogLine& l) { return l.text.starts_with("Progress saved to "); }));
  EXPECT_EQ(Zellory::App::ExitCode(0), 128 + SIGTERM);
  Zellory::StopSignals::Clear();
  ::signal(SIGTERM, SIG_DFL);

  Launch();
  Run({"tap 210 1300", "wait 1"});
  const nlohmann::json restored = State();
  EXPECT_EQ(restored["grid"], played["grid"]);
  EXPECT_EQ(restored["queue"], played["queue"]);
}

TEST_F(GameFlowTest, SteadyFramesOfAGameInPlayAllocateNothing) {
  Launch();
  Run({"tap 210 1300", "wait 3", "key back", "wait 1", "place 3 3", "wait 2"});
  ASSERT_EQ(State()["state"], "IN_GAME");
  // The move's save is written on a thread of its own; its allocations are not the frame's.
  Zellory::GameManager::instance->saveManager->Flush();
  for (int k = 0; k < 5; ++k) app->engine().Frame(engine::HeadlessBackend::frameSeconds, true);
  const std::size_t before = AllocationCounter::count();
  for (int k = 0; k < 120; ++k) app->engine().Frame(engine::HeadlessBackend::frameSeconds, true);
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
  app.reset();
  Zellory::GameData::gameProperties.clear();
  Zellory::App botApp(options, botOut);
  EXPECT_EQ(botApp.RunBot(), 0) << botOut.str();
  std::istringstream lines(botOut.str());
  std::string first;
  std::getline(lines, first);
  const auto game = nlohmann::json::parse(first);
  EXPECT_GT(game["moves"].get<int>(), 0);
  EXPECT_EQ(game["board"], "CustomField_1");
}

}  // namespace
