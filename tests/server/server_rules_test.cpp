/*
 * Tests the server's building blocks without HTTP: week keys, timestamps, number and text checks,
 * the token table, the rate limiter and schema migration. The pure functions get tables of inputs
 * and expected results. The limiter and the store take their time from a TestClock, which a test
 * moves by hand. The schema tests run once per engine, each on a database it opens itself, and are
 * skipped with the reason if that fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServerFixture.h"
#include "server/RateLimiter.h"
#include "server/Schema.h"
#include "server/TextRules.h"
#include "server/TimeText.h"
#include "server/TokenTable.h"

using server::TextRules;

// An ISO week belongs to the year that holds its Thursday. 2026-12-28 is in 2026-W53 because that
// Thursday is 31 December; 2024-12-30 is in 2025-W01 because that Thursday is 2 January.
TEST(IsoWeekKey, FollowsIsoWeeksAcrossYearEnds) {
  using namespace std::chrono;
  const struct {
    year_month_day day;
    const char* week;
  } cases[] = {
      {2026y / December / 21, "2026-W52"}, {2026y / December / 27, "2026-W52"}, {2026y / December / 28, "2026-W53"},
      {2027y / January / 3, "2026-W53"},   {2027y / January / 4, "2027-W01"},   {2024y / December / 30, "2025-W01"},
      {2021y / January / 1, "2020-W53"},   {2020y / February / 29, "2020-W09"},
  };
  for (const auto& c : cases) {
    const auto start = sys_days{c.day};
    EXPECT_EQ(server::IsoWeekKey(start), c.week)
        << static_cast<int>(c.day.year()) << "-" << unsigned(c.day.month()) << "-" << unsigned(c.day.day());
    EXPECT_EQ(server::IsoWeekKey(start + hours{23} + minutes{59} + seconds{59}), c.week);
  }
}

// Fractions of a second are cut off, not rounded: 1'798'415'999'999 stays at 23:59:59. The last
// case is one second past what a signed 32-bit count of seconds can hold.
TEST(IsoTimestamp, WritesUtcToTheSecond) {
  const struct {
    std::int64_t millis;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {1'798'415'999'999, "2026-12-27T23:59:59Z"},
      {1'709'210'096'500, "2024-02-29T12:34:56Z"},
      {951'868'800'000, "2000-03-01T00:00:00Z"},
      {2'147'483'648'000, "2038-01-19T03:14:08Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(server::IsoTimestamp(c.millis), c.text) << c.millis;
}

// Two outcomes are kept apart. A whole decimal number out of range moves to the nearest end, even
// with too many digits for an int, so -3 becomes 1. Text that is no such number, like 1.5, gives
// no value.
TEST(TextRules, ClampedNumbers) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"5", 5},    {"0", 1},    {"-3", 1},  {"100", 100}, {"101", 100}, {"", {}},    {"-", {}},
      {"1.5", {}}, {"1e3", {}}, {" 5", {}}, {"5 ", {}},   {"0x5", {}},  {"--5", {}}, {"99999999999999999999999", 100}};
  for (const auto& c : cases) EXPECT_EQ(TextRules::ClampedNumber(c.text, 1, 100), c.value) << c.text;
}

TEST(TextRules, CleanTextCountsCodePointsNotBytes) {
  EXPECT_TRUE(TextRules::CleanText("ääää", 4));
  EXPECT_FALSE(TextRules::CleanText("äääää", 4));
  // Empty text passes here, so a caller that needs some text has to check for that itself.
  EXPECT_TRUE(TextRules::CleanText("", 4));
  EXPECT_FALSE(TextRules::CleanText("\xe2\x82", 4));          // cut short
  EXPECT_FALSE(TextRules::CleanText("\xf4\x90\x80\x80", 4));  // past U+10FFFF
  EXPECT_TRUE(TextRules::CleanText("\xf0\x9f\xa6\x8a", 1));
}

TEST(TokenTable, RefusesWeakTokensAndReadsTheTokensFile) {
  server::TokenTable tokens;
  EXPECT_THROW(tokens.Add("short", "Zellory"), std::invalid_argument);
  // Refused for its spaces. In the tokens file a space separates the token from its app, so such a
  // token could not be written there.
  EXPECT_THROW(tokens.Add("has space in it 12345", "Zellory"), std::invalid_argument);
  const auto file = std::filesystem::temp_directory_path() / ("zellory_tokens_" + std::to_string(getpid()));
  // The temporary stream closes the file at the end of this statement, so AddFile sees all of it.
  // A token alone on its line gets the app passed to AddFile; one followed by a name gets that
  // app.
  std::ofstream(file) << "# comment\n\nAAAAAAAAAAAAAAAAAAAA\nBBBBBBBBBBBBBBBBBBBB Other\n";
  tokens.AddFile(file.string(), "Zellory");
  EXPECT_EQ(tokens.AppOf("AAAAAAAAAAAAAAAAAAAA"), "Zellory");
  EXPECT_EQ(tokens.AppOf("BBBBBBBBBBBBBBBBBBBB"), "Other");
  EXPECT_EQ(tokens.AppOf("AAAAAAAAAAAAAAAAAAA"), std::nullopt);
  EXPECT_EQ(tokens.AppOf(""), std::nullopt);
  EXPECT_TRUE(tokens.KnowsApp("Other"));
  EXPECT_FALSE(tokens.KnowsApp("Third"));
  std::ofstream(file) << "CCCCCCCCCCCCCCCCCCCC Zellory extra\n";
  EXPECT_THROW(tokens.AddFile(file.string(), "Zellory"), std::invalid_argument);
  std::filesystem::remove(file);
}

TEST(RateLimiter, RefillsWithTimeUpToTheBurstAndForgetsIdleKeys) {
  TestClock clock;
  // Two requests a second, a burst of three and room for two keys. So 500 ms give back one
  // request, and a minute, worth 120, gives back no more than three.
  server::RateLimiter limiter(2, 3, clock.Get(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a"));
  EXPECT_FALSE(limiter.Allow("a"));
  clock.Advance(500);
  EXPECT_TRUE(limiter.Allow("a"));
  EXPECT_FALSE(limiter.Allow("a"));
  clock.Advance(60'000);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a"));
  EXPECT_FALSE(limiter.Allow("a"));
  // A table full of keys makes room instead of growing; a limited key is not let off.
  EXPECT_TRUE(limiter.Allow("b"));
  EXPECT_TRUE(limiter.Allow("c"));
  EXPECT_TRUE(limiter.Allow("d"));
}

class SchemaTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SchemaTest, MigratesOnceAndRefusesANewerDatabase) {
  std::string why;
  auto db = TestDatabase::Open(GetParam(), why);
  if (!db) GTEST_SKIP() << why;
  EXPECT_EQ(server::Schema::Migrate(db->database()), server::Schema::Version());
  EXPECT_EQ(server::Schema::Migrate(db->database()), server::Schema::Version());
  // A version above the newest one this program knows means a layout it cannot judge, so Migrate
  // has to throw.
  db->database().Transaction([](server::SqlSession& sql) { sql.Query("UPDATE schema_version SET version = 99"); });
  EXPECT_THROW(server::Schema::Migrate(db->database()), server::DatabaseError);
}

TEST_P(SchemaTest, ScoresPostedBeforeCountriesWereCopiedStillShowInTheirCountrysList) {
  std::string why;
  auto db = TestDatabase::Open(GetParam(), why);
  if (!db) GTEST_SKIP() << why;
  db->database().Transaction([](server::SqlSession& sql) {
    // The opened database is already migrated, so its tables are dropped and the version set to 0
    // before the steps run again.
    for (const char* table : {"weekly_scores", "best_scores", "users"}) sql.Query(std::string("DROP TABLE ") + table);
    sql.Query("UPDATE schema_version SET version = 0");
  });
  ASSERT_EQ(server::Schema::Migrate(db->database(), 1), 1);
  db->database().Transaction([](server::SqlSession& sql) {
    // The values go by column position and so depend on the layout of version 1. The country
    // stands in the users row alone; the score rows lack it until a later step copies it.
    sql.Query("INSERT INTO users VALUES ('m1', 'Zellory', 'Ann', 'Linux', 'd', 'pc', 'UTC', 'German', 0)");
    sql.Query("INSERT INTO best_scores VALUES ('Zellory', 'm1', 70, 5)");
    sql.Query("INSERT INTO weekly_scores VALUES ('Zellory', '2026-W52', 'm1', 70, 5)");
  });
  EXPECT_EQ(server::Schema::Migrate(db->database()), server::Schema::Version());
  TestClock clock;
  clock.Set(1'798'000'000'000);  // in 2026-W52
  server::LeaderboardStore store(db->database(), clock.Get());
  for (const auto range : {server::TimeRange::all, server::TimeRange::week}) {
    const auto rows = store.Top({"Zellory", 100, range, "German"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].memberId, "m1");
    // The empty English list shows that the filter compares the copied country instead of letting
    // every row through.
    EXPECT_TRUE(store.Top({"Zellory", 100, range, "English"}).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaTest, ::testing::Values("sqlite", "postgresql"), EngineName);
