/*
 * Drives the leaderboard popup, the name popup and the game over screen frame by frame, with a
 * ScriptedHttpClient in place of the network. A test first sets the answer for a path and the
 * stored preferences, then opens a popup, presses a switch or starts a routine, and lets frames
 * run. It then reads the visible rows, the requests kept in http->sent and the log. SetUp lets the
 * first seed request finish and clears it from the record, so counts of requests begin at zero.
 */
#include <algorithm>
#include <array>
#include <optional>

#include "../support/game/GameTest.h"
#include "ScriptedHttpClient.h"
#include "data/GameData.h"
#include "data/SeedTicket.h"
#include "hud/GameOverUI.h"
#include "online/CommonLib.h"
#include "online/InputUsername.h"
#include "online/LeaderboardController.h"
#include "online/User.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scene/LeaderboardScene.h"
#include "screens/UIController.h"

namespace Zellory {
namespace {

// Writes the rows in the order given, and that order decides the places shown. {"a", 90} becomes
// member_id "a", user_name "Na" and score 90, which is why the tests expect names such as "Na".
std::string TopList(const std::vector<std::pair<std::string, int>>& rows) {
  std::string body = R"({"data":[)";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (k) body += ",";
    body += R"({"member_id":")" + rows[k].first + R"(","user_name":"N)" + rows[k].first +
            R"(","country":"English","created_at":"2026-12-23T00:00:00Z","score":)" + std::to_string(rows[k].second) +
            "}";
  }
  return body + "]}";
}

// One visible row as the player reads it, so a whole list can be compared in a single check.
struct Shown {
  std::string place, name, score;
  bool cup;
  bool operator==(const Shown&) const = default;
};

// gtest finds this operator through the argument's namespace and prints readable rows when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "{" << s.place << ", " << s.name << ", " << s.score << (s.cup ? ", cup" : "") << "}";
}

// The leaderboard popup and the name popup as the scene builds them, over a scripted service.
class LeaderboardScreenTest : public GameTest {
 protected:
  LeaderboardScreenTest() : GameTest("online_screen") {}

  void SetUp() override {
    GameTest::SetUp();
    auto client = std::make_unique<ScriptedHttpClient>();
    // The raw pointer is taken before ownership moves to HttpClient. It is valid until TearDown
    // calls Use(nullptr).
    http = client.get();
    engine::HttpClient::Use(std::move(client));
    // The screen controller itself stays inactive: only the popups are under test here.
    engine::SceneObject& holder = Make("UI");
    holder.SetActive(false);
    ui = &holder.AddComponent<UIController>();
    engine::SceneObject& main = Make("MainScreen");
    Make("BgHome", &main);
    Make("HomeButtons", &main);
    ui->mainScreen = &main;
    LeaderboardScene::Build(Make("Panels"), *ui);
    // The fixture adds no CommonLib of its own and takes the one that exists after Build, so this
    // must come later than the build.
    lib = CommonLib::_instance;
    lib->settings = {"https://leaderboard.example", "Token", "", ""};
    board = ui->leaderBoard->GetComponent<LeaderboardController>();
    // The seed for the next game is fetched at the start; the tests look at what comes after.
    http->answers["/new-game"] = {200, R"({"data":{"seed":"7","issued_at":1,"signature":"ab"}})"};
    // The answer above has to be in place before these frames, in which the seed request goes out
    // and is answered.
    Frames(2);
    // Clears the record but not the seed: ticket 7 stays as the spare that the last test takes.
    http->sent.clear();
  }
  void TearDown() override {
    engine::HttpClient::Use(nullptr);
    GameTest::TearDown();
  }

  // Opens the popup (or reloads it) and lets the load finish.
  void Load() {
    if (!ui->leaderBoard->activeSelf()) ui->leaderBoard->SetActive(true);
    // The list appears one second after the answer, so 1.2 seconds is enough to see it.
    RunFor(1.2);
  }
  std::vector<Shown> Rows() const {
    std::vector<Shown> rows;
    // The pool keeps rows from longer lists as inactive objects; counting those would show players
    // who are no longer listed.
    for (const engine::SceneObject* o : board->listItem) {
      if (!o->activeSelf()) continue;
      const User& u = *o->GetComponent<User>();
      // A hidden score is given as "-", which tells the gap row from a row whose score text is
      // empty.
      rows.push_back({u.orderText->text(), u.usernameText->text(),
                      u.highscoreText->gameObject().activeSelf() ? u.highscoreText->text() : "-", u.cup->activeSelf()});
    }
    return rows;
  }

  ScriptedHttpClient* http = nullptr;
  UIController* ui = nullptr;
  CommonLib* lib = nullptr;
  LeaderboardController* board = nullptr;
};

TEST_F(LeaderboardScreenTest, ThePlayerRankedFirstSeesTheCupAndTheMeMarkWithoutExtraRows) {
  // The stored id matches the first row, so that row gets "(Me)" and no own row is added below.
  engine::Preferences::SetString("member_id", "a");
  http->answers["/top-users"] = {200, TopList({{"a", 90}, {"b", 50}, {"c", 10}})};
  Load();
  EXPECT_EQ(Rows(),
            (std::vector<Shown>{{"1", "Na (Me)", "90", true}, {"2", "Nb", "50", false}, {"3", "Nc", "10", false}}));
  EXPECT_EQ(http->sent.back().url, "https://leaderboard.example/top-users?app_name=Zellory&limit=10&type=all&country=");
  EXPECT_EQ(http->sent.back().headers.at(0), (std::pair<std::string, std::string>{"x-access-token", "Token"}));
  EXPECT_FALSE(board->offlineRow->activeSelf());
}

TEST_F(LeaderboardScreenTest, APlayerOutsideTheListGetsAGapRowAndTheOwnRow) {
  engine::Preferences::SetString("member_id", "me");
  engine::Preferences::SetString("username", "Zoë");
  // The service's list does not contain "me", so the own row is filled from this device: the name
  // from the preferences and the best score, 7, from GameData.
  GameData::TopScore(7);
  http->answers["/top-users"] = {200, TopList({{"a", 90}, {"b", 50}})};
  Load();
  EXPECT_EQ(Rows(), (std::vector<Shown>{{"1", "Na", "90", true},
                                        {"2", "Nb", "50", false},
                                        {"..", "...", "-", false},
                                        {"***", "Zoë (Me)", "7", false}}));
}

// A score the service stored without playing its game again is marked, in the muted colour; a list
// from a service that does not say is shown as it was.
TEST_F(LeaderboardScreenTest, AScoreWhoseGameWasNotPlayedAgainIsMarked) {
  std::string list = TopList({{"a", 90}, {"b", 50}, {"c", 10}});
  // "score":50 is 10 characters long, so the replacement swaps exactly that field and adds the
  // flag after it. Row c keeps no flag and stands for a service that does not say.
  list.replace(list.find(R"("score":50)"), 10, R"("score":50,"verified":false)");
  list.replace(list.find(R"("score":90)"), 10, R"("score":90,"verified":true)");
  http->answers["/top-users"] = {200, list};
  Load();
  EXPECT_EQ(Rows(),
            (std::vector<Shown>{{"1", "Na", "90", true}, {"2", "Nb", "50 ?", false}, {"3", "Nc", "10", false}}));
  std::vector<engine::Color> colors;
  for (const engine::SceneObject* o : board->listItem)
    if (o->activeSelf()) colors.push_back(o->GetComponent<User>()->highscoreText->color());
  const std::array<engine::Color, 2>& shades = board->listItem[0]->GetComponent<User>()->scoreColors;
  // If both shades were equal, the colour check below would pass without telling the rows apart.
  EXPECT_NE(shades[0], shades[1]);
  // Shade 1 belongs to the row with "verified":false; a true flag and a missing one both give
  // shade 0.
  EXPECT_EQ(colors, (std::vector<engine::Color>{shades[0], shades[1], shades[0]}));
}

TEST_F(LeaderboardScreenTest, WithoutAnAccountNoRowIsMarkedAndNoOwnRowIsAdded) {
  http->answers["/top-users"] = {200, TopList({{"a", 90}})};
  Load();
  EXPECT_EQ(Rows(), (std::vector<Shown>{{"1", "Na", "90", true}}));
}

TEST_F(LeaderboardScreenTest, AnEmptyListWithAnAccountShowsOnlyTheOwnRow) {
  engine::Preferences::SetString("member_id", "me");
  engine::Preferences::SetString("username", "Zoë");
  http->answers["/top-users"] = {200, R"({"data":[]})"};
  Load();
  // With no listed rows above it, the own row comes without a gap row, and an unset best score
  // reads "0".
  EXPECT_EQ(Rows(), (std::vector<Shown>{{"***", "Zoë (Me)", "0", false}}));
  EXPECT_TRUE(Logged("No user available"));
}

TEST_F(LeaderboardScreenTest, SwitchesAskForTheirListAndFewerRowsReuseThePool) {
  http->answers["/top-users"] = {200, TopList({{"a", 3}, {"b", 2}, {"c", 1}})};
  Load();
  // The switch for the list being shown is hidden and the other one offered, so the two are never
  // active together here.
  EXPECT_FALSE(board->btnAll->activeSelf());
  EXPECT_TRUE(board->btnWeek->activeSelf());
  http->answers["/top-users"] = {200, TopList({{"d", 9}})};
  board->TurnOnWeekButton();
  RunFor(1.2);
  EXPECT_EQ(Rows(), (std::vector<Shown>{{"1", "Nd", "9", true}}));
  // One row is shown, but the three objects from the first list are still in the pool, two of them
  // inactive.
  EXPECT_EQ(board->listItem.size(), 3u);
  EXPECT_TRUE(board->btnAll->activeSelf());
  EXPECT_FALSE(board->btnWeek->activeSelf());
  // Period and country are separate choices: turning to the local list keeps "week" from the
  // switch before.
  board->TurnOnLocalButton();
  RunFor(1.2);
  EXPECT_EQ(http->sent.back().url,
            "https://leaderboard.example/top-users?app_name=Zellory&limit=10&type=week&country=English");
  EXPECT_EQ(board->listTitle->text(), "English, this week");
  board->TurnOnWorldButton();
  // Two switches without a frame between them: the request sent last must carry both changes.
  board->TurnOnAllTimeButton();
  RunFor(1.2);
  EXPECT_EQ(http->sent.back().url.substr(http->sent.back().url.find("type=")), "type=all&country=");
  EXPECT_EQ(board->listTitle->text(), "World, all time");
  // Reopening shows the last chosen list.
  ui->leaderBoard->SetActive(false);
  // Pressed while the popup is closed, so the choice must be kept until Load opens it again.
  board->TurnOnWeekButton();
  RunFor(1.2);
  Load();
  EXPECT_NE(http->sent.back().url.find("type=week"), std::string::npos);
}

TEST_F(LeaderboardScreenTest, AFailedFetchShowsThePreviousListAndOffline) {
  http->answers["/top-users"] = {200, TopList({{"a", 3}})};
  Load();
  // Status 0 with the flag set plays a request that got no answer at all.
  http->answers["/top-users"] = {0, "", true};
  board->TurnOnWeekButton();
  RunFor(1.2);
  // The week list was asked for, yet the all-time row from before stays, with the offline row
  // telling the player why.
  EXPECT_EQ(Rows(), (std::vector<Shown>{{"1", "Na", "3", true}}));
  EXPECT_TRUE(board->offlineRow->activeSelf());
  EXPECT_TRUE(Logged("Top list failed: Could not connect"));
  http->answers["/top-users"] = {500, "oops"};
  board->TurnOnAllTimeButton();
  RunFor(1.2);
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_TRUE(board->offlineRow->activeSelf()) << "an error status is no list";
  http->answers["/top-users"] = {200, TopList({{"b", 4}})};
  board->TurnOnWeekButton();
  RunFor(1.2);
  EXPECT_EQ(Rows(), (std::vector<Shown>{{"1", "Nb", "4", true}}));
  EXPECT_FALSE(board->offlineRow->activeSelf());
}

TEST_F(LeaderboardScreenTest, TheLoadingIndicatorShowsWhileTheListLoads) {
  http->answers["/top-users"] = {200, TopList({{"a", 3}})};
  ui->leaderBoard->SetActive(true);
  // Checked before any frame runs, so opening the popup must itself show the indicator and hide
  // the old list.
  EXPECT_TRUE(board->loading->activeSelf());
  EXPECT_FALSE(board->ListParent->activeSelf());
  // The list appears a second after the answer.
  RunFor(0.9);
  EXPECT_TRUE(board->loading->activeSelf());
  // 0.9 + 0.3 = 1.2 seconds in all, which crosses the one-second mark between the two checks.
  RunFor(0.3);
  EXPECT_FALSE(board->loading->activeSelf());
  EXPECT_TRUE(board->ListParent->activeSelf());
}

TEST_F(LeaderboardScreenTest, SubmitTakesOnlyANameThatIsNotBlankAndSendsItAsTyped) {
  InputUsername& popup = *ui->inputName->GetComponent<InputUsername>();
  ui->inputName->SetActive(true);
  Frame();
  EXPECT_FALSE(popup.submit->interactable);
  for (const char* text : {"   ", "\t", " "}) {
    // No frame runs between setting the text and reading the button, so the change of text itself
    // must update it.
    popup.username->text(text);
    EXPECT_FALSE(popup.submit->interactable) << "[" << text << "]";
  }
  popup.username->text(" Ann ");
  EXPECT_TRUE(popup.submit->interactable);
  http->answers["/create-user"] = {200, R"({"data":{"user_id":"42"}})"};
  lib->StartRoutine(lib->CreateUser(popup.username->text()));
  Frames(2);
  // Each blank becomes %20, and the "&" on both sides shows that the value is complete and was not
  // trimmed.
  EXPECT_NE(http->sent.back().body.find("&user_name=%20Ann%20&"), std::string::npos) << http->sent.back().body;
  EXPECT_EQ(engine::Preferences::GetString("member_id"), "42");
  EXPECT_EQ(engine::Preferences::GetString("username"), " Ann ");
}

TEST_F(LeaderboardScreenTest, QueryValuesAreEncoded) {
  lib->StartRoutine(lib->GetTopUser("Français & co", "all"));
  // Read straight after StartRoutine, so the request goes out in the routine's first step, before
  // any frame. The two UTF-8 bytes of "ç" become %C3%A7, and "&" becomes %26, since a bare one
  // would start a new parameter.
  EXPECT_EQ(http->sent.back().url.substr(http->sent.back().url.find("country=")), "country=Fran%C3%A7ais%20%26%20co");
  lib->appId = "My Game";
  lib->StartRoutine(lib->GetTopUser());
  EXPECT_NE(http->sent.back().url.find("app_name=My%20Game&"), std::string::npos);
}

TEST_F(LeaderboardScreenTest, AnIdThatIsANumberStoresNoAccount) {
  http->answers["/create-user"] = {200, R"({"data":{"user_id":42}})"};
  lib->StartRoutine(lib->CreateUser("Ann"));
  Frames(2);
  EXPECT_TRUE(Logged("User id is null"));
  EXPECT_EQ(engine::Preferences::GetString("member_id"), "");
  // The name is stored along with a valid id or not at all; a name alone would look like half an
  // account.
  EXPECT_EQ(engine::Preferences::GetString("username"), "");
}

TEST_F(LeaderboardScreenTest, TheGameOverScreenPostsTheGamesScoreOnlyForAPlayerWithAnAccount) {
  engine::SceneObject& screen = Make("GameOver");
  screen.SetActive(false);
  screen.AddComponent<GameOverUI>();
  // The best score and the game's score differ on purpose of the check: the body below must carry
  // 1234, not 5000.
  GameData::TopScore(5000);
  GameData::Score(1234);
  screen.SetActive(true);
  Frames(2);
  EXPECT_TRUE(http->sent.empty());
  // Posting happens when the screen is shown, so it is closed and opened again once the account
  // exists.
  screen.SetActive(false);
  engine::Preferences::SetString("member_id", "m1");
  http->answers["/high-score"] = {200, "{}"};
  screen.SetActive(true);
  Frames(2);
  ASSERT_EQ(http->sent.size(), 1u);
  EXPECT_EQ(http->sent[0].body, "app_name=Zellory&member_id=m1&score=1234");
  EXPECT_EQ(http->sent[0].method, engine::HttpMethod::PostForm);
  EXPECT_TRUE(Logged("XXX Highscore updated successfully"));
}

// A seed is kept ready for the next game: taken, another is fetched; a failed fetch is logged once,
// tried again later, and never shows the leaderboard offline.
TEST_F(LeaderboardScreenTest, ASeedIsKeptReadyAndItsFailuresStayOffTheLeaderboard) {
  // Counts by path, because http->sent also holds the top list requests that Load makes.
  const auto seedRequests = [&] {
    return std::count_if(http->sent.begin(), http->sent.end(),
                         [](const engine::HttpRequest& r) { return ScriptedHttpClient::Path(r.url) == "/new-game"; });
  };
  ASSERT_TRUE(SeedTicket::HasSpare());
  // Must be set before Take, since taking the spare starts the next fetch.
  http->answers["/new-game"] = {500, ""};
  const std::optional<SeedTicket> taken = SeedTicket::Take();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->seed, 7u);
  Frames(2);
  EXPECT_EQ(seedRequests(), 1);
  EXPECT_TRUE(Logged("Seed request failed: HTTP 500"));
  // A failed seed request has its own log line and leaves offline() alone, which belongs to the
  // leaderboard's requests.
  EXPECT_FALSE(lib->offline());
  http->answers["/top-users"] = {200, TopList({{"a", 90}})};
  Load();
  EXPECT_FALSE(lib->offline());
  EXPECT_FALSE(board->offlineRow->activeSelf());
  RunFor(20);
  EXPECT_EQ(seedRequests(), 1) << "a failed fetch is not tried again at once";
  http->answers["/new-game"] = {200, R"({"data":{"seed":"8","issued_at":2,"signature":"cd"}})"};
  // The failure lies about 21 seconds back after the first wait and about 36 after this one, so
  // exactly one retry has to fall in between.
  RunFor(15);
  EXPECT_EQ(seedRequests(), 2);
  ASSERT_TRUE(SeedTicket::HasSpare());
  EXPECT_EQ(SeedTicket::Take()->seed, 8u);
}

}  // namespace
}  // namespace Zellory
