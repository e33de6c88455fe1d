#include <gtest/gtest.h>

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
#include "data/GameData.h"
#include "hud/GameOverUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessBackend.h"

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
  void Launch(const std::string& ads = "") {
    app.reset();
    Zellory::GameData::gameProperties.clear();
    Zellory::GameOverUI::levelCount = 0;  // a launch is a new run
    Zellory::Options options;
    options.headless = true;
    options.seed = 11;
    options.dataDir = dataDir.string();
    options.ads = ads;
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
  bool TapButton(const std::string& name, const std::string& then = "wait 1") {
    const nlohmann::json tree = Run({"tree"}).back()["tree"];
    for (const auto& o : tree)
      if (o["path"].get<std::string>().ends_with("/" + name) && o.value("interactable", false)) {
        Run({"tap " + std::to_string(o["x"].get<double>()) + " " + std::to_string(o["y"].get<double>()), then});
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
  Run({"wait 6", "ads video=empty,plexo=empty"});
  ASSERT_TRUE(TapButton("VideoCloseButton"));
  EXPECT_EQ(State()["state"], "IN_GAME");
  EXPECT_EQ(State()["continueCounter"], 1);

  PlayUntilLost("CustomField_1");
  ASSERT_EQ(State()["state"], "GAME_OVER");
  EXPECT_FALSE(TapButton("ContinueForAds")) << "no video any more";
  Zellory::GameData::coins(std::max(Zellory::GameData::coins(), 100));
  ASSERT_TRUE(TapButton("ContinueForCoins"));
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
  EXPECT_EQ(s["state"], "GAME_OVER") << "the new game waits for the interstitial";
  Run({"wait 3"});
  ASSERT_TRUE(TapButton("InterstitialCloseButton"));
  EXPECT_EQ(State()["state"], "IN_GAME");
  const int logged = State()["eventsLogged"];
  Run({"app quit"});
  app.reset();

  std::vector<std::string> names;
  std::ifstream in(dataDir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
  const std::vector<std::string> video{"Watch video Started", "Watch video Handle reward", "Watch video Closed"};
  std::vector<std::string> expected{"Click Show Spin", "Click Run Spin"};
  expected.insert(expected.end(), video.begin(), video.end());
  expected.push_back("Click Watch video to spin");
  expected.insert(expected.end(), video.begin(), video.end());
  expected.push_back("ZGameOver_1");
  expected.insert(expected.end(), video.begin(), video.end());
  for (const char* name : {"Click Watch video to Continue", "ZGameOver_2", "ZGameOver_3", "ZGameOver_4"})
    expected.push_back(name);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(names.size(), std::size_t(logged));
}

TEST_F(GameFlowTest, SteadyFramesOfAGameInPlayAllocateNothing) {
  Launch("fill");  // with the banner up and adverts loaded
  Run({"tap 210 1300", "wait 3", "key back", "wait 1", "place 3 3", "wait 2"});
  ASSERT_EQ(State()["state"], "IN_GAME");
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
