/*
 * Plays the complete game through scripted input against a leaderboard server running in the same
 * process. Launch starts the app for a named player, Run feeds it commands, and the results are
 * read from the app's reported state, its saved files or the server's store. A player's data
 * folder outlives a launch, so launching again under the same name carries on from what was saved.
 * The server and the token in the environment must be in place before the launch that uses them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "../app/AppFixture.h"
#include "LocalService.h"
#include "app/App.h"
#include "app/GreedyBot.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "board/model/GameRecord.h"
#include "data/GameData.h"
#include "data/SeedTicket.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/GameScene.h"
#include "screens/UIController.h"

namespace {

// These are script commands with fixed screen positions, so moving a control in the layout means
// changing them here too.
constexpr const char* leaderboardButton = "tap 540 310";
constexpr const char* nameField = "tap 540 980";
constexpr const char* submitButton = "tap 540 740";

// The whole game, as `make run` starts it, against our server on loopback.
class OnlineGameTest : public Zellory::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The process id keeps test processes running side by side out of each other's folders, and
    // removing the folder first clears what an earlier run with the same id may have left.
    root = std::filesystem::temp_directory_path() / ("zellory_online_game_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "config");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("ZELLORY_ONLINE_TOKEN", serviceToken, 1);
    service = std::make_unique<LocalService>(root);
  }
  // The base class finishes first, while the server is still up, and the server goes before the
  // folder that holds its database file.
  void TearDown() override {
    AppFixture::TearDown();
    service.reset();
    unsetenv("ZELLORY_ONLINE_TOKEN");
    std::filesystem::remove_all(root);
  }
  // The player name selects the data folder: a new name acts as a fresh device, a repeated one as
  // a relaunch. An empty address starts the game without a service.
  void Launch(const std::string& player, const std::string& address) {
    Zellory::Options options = DefaultOptions();
    options.seed = 5;
    options.dataDir = (root / player).string();
    options.online = address;
    AppFixture::Launch(options, [] { return std::make_unique<engine::CurlHttpClient>(); });
  }
  nlohmann::json Leaderboard() { return Run({"state"}).back()["leaderboard"]; }
  // Expects the home screen and a player without a name yet. It leaves the leaderboard open, so a
  // caller that wants to play must press back first.
  void Register(const std::string& name) {
    Run({leaderboardButton, "wait 1", nameField, "type " + name, submitButton, "settle"});
  }
  const Zellory::UIController& ui() { return app->game().ui; }

  std::filesystem::path root;
  std::unique_ptr<LocalService> service;
};

TEST_F(OnlineGameTest, APlayerRegistersSeesTheListLosesWithANewBestAndIsListedWithIt) {
  Launch("alice", service->address());
  Run({leaderboardButton, "wait 1"});
  nlohmann::json board = Leaderboard();
  EXPECT_TRUE(board["namePopup"]);
  EXPECT_FALSE(ui().BgHome->activeSelf());
  Run({nameField, "type Alice Liddell"});
  board = Leaderboard();
  EXPECT_EQ(board["name"], "Alice Liddell");
  EXPECT_TRUE(board["nameFocused"]);
  Run({submitButton, "settle"});
  // Without a game played there is no score to list yet: the player's own row stands alone.
  board = Leaderboard();
  EXPECT_TRUE(board["shown"]);
  EXPECT_FALSE(board["namePopup"]);
  EXPECT_FALSE(board["offline"]);
  ASSERT_EQ(board["rows"].size(), 1u) << board;
  EXPECT_EQ(board["rows"][0]["name"], "Alice Liddell");
  EXPECT_TRUE(board["rows"][0]["me"]);
  EXPECT_EQ(board["rows"][0]["place"], "***");
  // The back key closes it; the home background returns once the popup has slid away.
  Run({"key back", "wait 1"});
  EXPECT_FALSE(Leaderboard()["shown"]);
  EXPECT_TRUE(ui().BgHome->activeSelf());
  EXPECT_TRUE(ui().btnHomes->activeSelf());

  // A lost game posts its score with its record.
  Run({"tap 210 1300", "wait 3", "key back", "wait 1"});
  PlayUntilLost("Hexagon");
  Run({"settle"});
  // The local best is the reference: the server must hold exactly one entry with that score, and
  // verified, which shows that the record sent along was accepted.
  const int best = Zellory::GameData::TopScore();
  ASSERT_GT(best, 0);
  auto top = service->store().Top({"Zellory", 10, server::TimeRange::all, ""});
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].score, best);
  EXPECT_TRUE(top[0].verified);

  // A second player on another device loses a game before registering: registering posts that best
  // game, and both are listed.
  Launch("bob", service->address());
  Run({"wait 1", "tap 210 1300", "wait 3", "key back", "wait 1"});
  PlayUntilLost("Hexagon");
  const int bobBest = Zellory::GameData::TopScore();
  ASSERT_GT(bobBest, 0);
  // The lost game was played in the previous launch, so the best game that registering posts has
  // to come from Bob's saved data.
  Launch("bob", service->address());
  Register("Bob");
  board = Leaderboard();
  ASSERT_EQ(board["rows"].size(), 2u) << board;
  // Rows run from the highest score down, and play decides who leads. If Alice had 120 and Bob
  // 300, bobFirst would be true, with Bob in row 0 and Alice in row 1; on a tie the test expects
  // Alice first.
  const bool bobFirst = bobBest > best;
  EXPECT_EQ(board["rows"][bobFirst ? 1 : 0]["name"], "Alice Liddell");
  EXPECT_FALSE(board["rows"][bobFirst ? 1 : 0]["me"]);
  EXPECT_EQ(board["rows"][bobFirst ? 0 : 1]["name"], "Bob");
  EXPECT_EQ(board["rows"][bobFirst ? 0 : 1]["score"], std::to_string(bobBest));
  EXPECT_TRUE(board["rows"][bobFirst ? 0 : 1]["me"]);
  top = service->store().Top({"Zellory", 10, server::TimeRange::all, ""});
  ASSERT_EQ(top.size(), 2u);
  EXPECT_TRUE(top[0].verified && top[1].verified);
}

// A service that stores only scores its replay reaches, from seeds it issued: a game started online
// takes an issued seed, keeps its ticket in the saved game across a relaunch, and its lost game's
// score is listed verified.
TEST_F(OnlineGameTest, AGameOnAnIssuedSeedIsListedVerifiedAfterARelaunch) {
  Launch("erin", service->address());
  // The seed is fetched in the background, so the script polls in steps of 0.1 s, up to 10 s in
  // all. Starting a game before a spare is there would leave it without a ticket.
  for (int k = 0; k < 100 && !Zellory::SeedTicket::HasSpare(); ++k) Run({"wait 0.1"});
  ASSERT_TRUE(Zellory::SeedTicket::HasSpare()) << "no seed was fetched at launch";
  Register("Erin");
  Run({"key back", "wait 1", "tap 210 1300", "wait 3", "key back", "wait 1", "place 3 3", "wait 2", "app quit"});
  const nlohmann::json saved = nlohmann::json::parse(std::ifstream(root / "erin" / "jsonData.txt"))["Hexagon"];
  ASSERT_TRUE(saved.contains("ticket")) << saved;
  std::string why;
  const auto record = Zellory::GameRecord::FromText(saved["record"].get<std::string>(), why);
  ASSERT_TRUE(record) << why;
  const auto ticket = Zellory::SeedTicket::FromText(saved["ticket"].get<std::string>());
  ASSERT_TRUE(ticket);
  // Ticket and record are saved as separate texts but must name the same seed, since the server
  // replays the record from the seed it issued.
  EXPECT_EQ(ticket->seed, record->seed);

  Launch("erin", service->address());
  Run({"tap 210 1300", "wait 3"});
  PlayUntilLost("Hexagon");
  Run({"settle"});
  const int score = Zellory::GameData::Score();
  ASSERT_GT(score, 0);
  // The service was built without allowUnverified, so a score whose ticket or record got lost in
  // the relaunch would not be stored at all, and the list would be empty.
  const auto top = service->store().Top({"Zellory", 10, server::TimeRange::all, ""});
  ASSERT_EQ(top.size(), 1u) << "the lost game's score was refused";
  EXPECT_EQ(top[0].score, score);
  EXPECT_TRUE(top[0].verified);
}

TEST_F(OnlineGameTest, WithTheServerGoneTheLeaderboardSaysOfflineAndPlayGoesOn) {
  Launch("carol", service->address());
  Register("Carol");
  ASSERT_EQ(Leaderboard()["rows"].size(), 1u);
  Run({"key back", "wait 1"});
  // Destroying the service stops the server while the game keeps running with its address.
  // TearDown resets the pointer again, which does nothing on an empty one.
  service.reset();
  Run({leaderboardButton, "settle"});
  const nlohmann::json board = Leaderboard();
  EXPECT_TRUE(board["shown"]);
  EXPECT_TRUE(board["offline"]);
  EXPECT_EQ(board["rows"].size(), 1u);  // the last list read
  Run({"key back", "wait 1", "tap 210 1300", "wait 3", "key back", "wait 1"});
  EXPECT_EQ(Run({"state"}).back()["state"], "IN_GAME");
}

TEST_F(OnlineGameTest, WithoutAServiceTheButtonShowsTheOfflineScreenAtOnce) {
  // The token is removed before the launch and the address is empty, so no list was ever read.
  // That is why the rows are empty here, while Carol's offline screen keeps her one row, and no
  // name is asked for.
  unsetenv("ZELLORY_ONLINE_TOKEN");
  Launch("dave", "");
  Run({leaderboardButton, "wait 1.5"});
  const nlohmann::json board = Leaderboard();
  EXPECT_TRUE(board["shown"]);
  EXPECT_FALSE(board["namePopup"]);
  EXPECT_TRUE(board["offline"]);
  EXPECT_TRUE(board["rows"].empty());
}

}  // namespace
