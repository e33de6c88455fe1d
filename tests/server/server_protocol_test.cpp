/*
 * Checks over HTTP how posted scores become ranked lists: the best score of each player, ties by
 * time, the country filter, the limit and the ISO week. Tests create players, post scores and read
 * the list back through the fixture's helpers. They move the fixture's clock to set the time a
 * score is stored with, so nothing here sleeps. The instantiation at the end runs the cases
 * against both engines.
 */
#include <regex>

#include "ServerFixture.h"

using nlohmann::json;

namespace {

constexpr std::int64_t hour = 3'600'000;
// Sunday 2026-12-27 23:59:59 UTC, the last second of ISO week 2026-W52.
constexpr std::int64_t endOfWeek52 = 1'798'415'999'000;

std::vector<std::string> Names(const json& rows) {
  std::vector<std::string> names;
  for (const json& row : rows) names.push_back(row["user_name"].get<std::string>());
  return names;
}

}  // namespace

TEST_P(ServerTest, CreateUserAnswersAnUnguessableIdOfLettersAndDigits) {
  const std::string first = CreateUser("Ann");
  // The same name again makes another player, so names are not unique and ids are what tells
  // players apart.
  const std::string second = CreateUser("Ann");
  EXPECT_TRUE(std::regex_match(first, std::regex("[A-Za-z0-9]{24}"))) << first;
  EXPECT_NE(first, second);
}

TEST_P(ServerTest, TopListRowsHaveTheFiveMembersInRankOrder) {
  const std::string id = CreateUser("Zoë 🦊", "Deutsch");
  PostScore(id, 420);
  const json rows = Top();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["member_id"], id);
  EXPECT_EQ(rows[0]["user_name"], "Zoë 🦊");
  EXPECT_EQ(rows[0]["country"], "Deutsch");
  EXPECT_EQ(rows[0]["score"], 420);
  // The time of the clock while a test leaves it alone: 1'798'000'000 seconds after the epoch, a
  // Wednesday in 2026-W52.
  EXPECT_EQ(rows[0]["created_at"], "2026-12-23T04:26:40Z");
}

TEST_P(ServerTest, EachPlayerKeepsTheBestScore) {
  const std::string id = CreateUser("Ann");
  PostScore(id, 100);
  PostScore(id, 50);
  EXPECT_EQ(Top()[0]["score"], 100);
  EXPECT_EQ(Top("week")[0]["score"], 100);
  PostScore(id, 150);
  EXPECT_EQ(Top()[0]["score"], 150);
  EXPECT_EQ(Top().size(), 1u);
}

TEST_P(ServerTest, HigherScoresRankFirstAndTiesGoToTheEarlierTime) {
  // Late is created before Early, so the order of creation cannot produce the expected ranking by
  // chance.
  const std::string late = CreateUser("Late");
  const std::string early = CreateUser("Early");
  const std::string low = CreateUser("Low");
  const std::string high = CreateUser("High");
  PostScore(low, 10);
  PostScore(early, 100);
  clock.Advance(hour);
  PostScore(late, 100);
  // Reaching the same best again, later than the other player, keeps the first time.
  clock.Advance(hour);
  // Early has held 100 since hour 0 and Late since hour 1. Storing the time of this repeat, hour
  // 2, would put Early behind Late.
  PostScore(early, 100);
  PostScore(high, 500);
  EXPECT_EQ(Names(Top()), (std::vector<std::string>{"High", "Early", "Late", "Low"}));
  EXPECT_EQ(Names(Top("week")), (std::vector<std::string>{"High", "Early", "Late", "Low"}));
}

TEST_P(ServerTest, PlayersWithoutAScoreAreNotListed) {
  CreateUser("Idle");
  EXPECT_TRUE(Top().empty());
}

TEST_P(ServerTest, CountryNarrowsTheListAndEmptyMeansWorldWide) {
  PostScore(CreateUser("Anna", "English"), 30);
  PostScore(CreateUser("Bernd", "German"), 20);
  PostScore(CreateUser("Carl", "English"), 10);
  EXPECT_EQ(Names(Top("all", "English")), (std::vector<std::string>{"Anna", "Carl"}));
  EXPECT_EQ(Names(Top("week", "German")), (std::vector<std::string>{"Bernd"}));
  EXPECT_EQ(Top("all", "French").size(), 0u);
  EXPECT_EQ(Top("all", "").size(), 3u);
}

TEST_P(ServerTest, LimitIsClampedFromOneToAHundred) {
  // Scores run from 0 to 101. With 102 players, a limit of 101 would show 101 rows if it were not
  // cut to 100.
  for (int i = 0; i < 102; ++i) PostScore(CreateUser("P" + std::to_string(i)), i);
  const struct {
    std::string limit;
    std::size_t rows;
  } cases[] = {{"0", 1}, {"-5", 1}, {"1", 1}, {"7", 7}, {"100", 100}, {"101", 100}, {"99999999999999999999", 100}};
  for (const auto& c : cases) {
    // The query is written by hand so that a limit too large for any integer type reaches the
    // server as it is.
    const auto result = Get("/top-users?app_name=Zellory&limit=" + c.limit + "&type=all&country=");
    ASSERT_TRUE(result);
    EXPECT_EQ(Body(result)["data"].size(), c.rows) << "limit " << c.limit;
  }
  EXPECT_EQ(Top("all", "", 3)[0]["score"], 101);
}

TEST_P(ServerTest, TheWeeklyListStartsAfreshOnMondayUtc) {
  const std::string ann = CreateUser("Ann");
  const std::string bob = CreateUser("Bob");
  clock.Set(endOfWeek52);
  PostScore(ann, 500);
  PostScore(bob, 200);
  EXPECT_EQ(Names(Top("week")), (std::vector<std::string>{"Ann", "Bob"}));
  clock.Advance(1000);  // Monday 2026-12-28 00:00:00, week 2026-W53
  EXPECT_TRUE(Top("week").empty());
  PostScore(bob, 100);
  const json week = Top("week");
  ASSERT_EQ(week.size(), 1u);
  EXPECT_EQ(week[0]["user_name"], "Bob");
  // A lower score than the all-time best still counts as the best of its week.
  EXPECT_EQ(week[0]["score"], 100);
  EXPECT_EQ(Names(Top("all")), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(Top("all")[1]["score"], 200);
}

TEST_P(ServerTest, TheLastMomentOfAWeekStillBelongsToIt) {
  const std::string ann = CreateUser("Ann");
  // The score is posted on the first day of the week and read in the week's last second.
  clock.Set(endOfWeek52 - 6 * 24 * hour);  // Monday 2026-12-21 23:59:59
  PostScore(ann, 10);
  clock.Set(endOfWeek52);
  EXPECT_EQ(Top("week").size(), 1u);
}

// server_validation_test.cpp adds ServerTest cases without an instantiation of its own; linked
// into the same program, they run through this one.
INSTANTIATE_TEST_SUITE_P(Engines, ServerTest, ::testing::Values("sqlite", "postgresql"), EngineName);
