/*
 * Keeps users, all-time bests and weekly bests in the database and serves top lists from it.
 * PostScore raises a player's bests in one transaction and then tells the list cache what changed.
 * TopAnswer goes through that cache, while Top reads the database directly; both get their rows
 * from Rows. Old weeks are removed by PruneWeeks in small steps.
 */
#include "server/LeaderboardStore.h"

#include "server/TimeText.h"
#include "server/UserId.h"

namespace server {
namespace {

constexpr const char* insertUser =
    "INSERT INTO users (member_id, app_name, user_name, os, device_id, device_name, time_zone, country, created_at)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)";
// Asks for the app as well, so a member of another app counts as unknown.
constexpr const char* findMember = "SELECT country FROM users WHERE member_id = $1 AND app_name = $2";
// Inserts a first score or replaces a lower one. RETURNING gives a row only if something was
// written, so an empty result means the old best stands. An equal score changes nothing and keeps
// its earlier time, which ranks it higher.
constexpr const char* raiseBest =
    "INSERT INTO best_scores (app_name, member_id, score, reached_at, country, verified)"
    " VALUES ($1, $2, $3, $4, $5, $6)"
    " ON CONFLICT (app_name, member_id) DO UPDATE SET score = excluded.score, reached_at = excluded.reached_at,"
    " verified = excluded.verified WHERE excluded.score > best_scores.score RETURNING 1";
// The week is part of the key, so a player starts afresh each week.
constexpr const char* raiseWeekly =
    "INSERT INTO weekly_scores (app_name, week, member_id, score, reached_at, country, verified)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7)"
    " ON CONFLICT (app_name, week, member_id) DO UPDATE SET score = excluded.score, reached_at = excluded.reached_at,"
    " verified = excluded.verified WHERE excluded.score > weekly_scores.score RETURNING 1";
// The pieces join into one string at compile time. Ties go to the earlier score, then to the
// smaller member_id, so the order is always definite.
#define ZELLORY_TOP(table, where)                                                             \
  "SELECT s.member_id, u.user_name, u.country, s.reached_at, s.score, s.verified FROM " table \
  " s JOIN users u ON u.member_id = s.member_id WHERE s.app_name = $1" where                  \
  " ORDER BY s.score DESC, s.reached_at ASC, s.member_id ASC LIMIT $2"
// A country's list reads the country's own index; the world's list reads the world's.
constexpr const char* topAll = ZELLORY_TOP("best_scores", "");
constexpr const char* topAllCountry = ZELLORY_TOP("best_scores", " AND s.country = $3");
constexpr const char* topWeek = ZELLORY_TOP("weekly_scores", " AND s.week = $3");
// $1 and $2 are the app and the limit in all four queries; $3 is the country in topAllCountry but
// the week here.
constexpr const char* topWeekCountry = ZELLORY_TOP("weekly_scores", " AND s.week = $3 AND s.country = $4");
#undef ZELLORY_TOP
// The inner SELECT caps how many rows go at once, and RETURNING gives one row for each deleted,
// which is how they are counted.
constexpr const char* pruneWeeks =
    "DELETE FROM weekly_scores WHERE (app_name, week, member_id) IN"
    " (SELECT app_name, week, member_id FROM weekly_scores WHERE week < $1 LIMIT $2) RETURNING 1";

}  // namespace

LeaderboardStore::LeaderboardStore(Database& database, Clock clock, std::chrono::milliseconds listMaxAge)
    : database_(database), clock_(std::move(clock)), lists_(listMaxAge) {}

std::string LeaderboardStore::CreateUser(const NewUser& user) {
  const std::string id = NewUserId();
  const std::int64_t now = UnixMillis(clock_());
  database_.Transaction([&](SqlSession& sql) {
    sql.Query(insertUser, {id, user.appName, user.userName, user.os, user.deviceId, user.deviceName, user.timeZone,
                           user.country, now});
  });
  return id;
}

PostResult LeaderboardStore::PostScore(const std::string& appName, const std::string& memberId, std::int64_t score,
                                       bool verified) {
  // Read once, so the stored time and the week key belong to the same moment, even at the turn of
  // a week.
  const auto time = clock_();
  const std::int64_t now = UnixMillis(time);
  const std::string week = IsoWeekKey(time);
  PostResult result = PostResult::kept;
  ScoreChange change{appName, "", score, false, ""};
  database_.Transaction([&](SqlSession& sql) {
    const SqlRows member = sql.Query(findMember, {memberId, appName});
    if (member.empty()) {
      result = PostResult::unknownMember;
      return;
    }
    // The country comes from the user's own row and is copied into the score rows, where the
    // country lists filter on it.
    change.country = member.at(0).at(0);
    const std::int64_t checked = verified ? 1 : 0;
    change.allTime = !sql.Query(raiseBest, {appName, memberId, score, now, change.country, checked}).empty();
    if (change.allTime) result = PostResult::improved;
    // Independent of the all-time result: with a best of 500 and 200 this week, a score of 300
    // raises only the week.
    if (!sql.Query(raiseWeekly, {appName, week, memberId, score, now, change.country, checked}).empty())
      change.week = week;
  });
  // After the commit and before the answer, so a read after the acknowledgement sees the score.
  lists_.Changed(change);
  return result;
}

std::vector<TopRow> LeaderboardStore::Top(const TopQuery& query) { return Rows(query, IsoWeekKey(clock_())); }

std::vector<TopRow> LeaderboardStore::Rows(const TopQuery& query, const std::string& week) {
  SqlRows rows;
  database_.ReadTransaction([&](SqlSession& sql) {
    const std::int64_t limit = query.limit;
    const bool world = query.country.empty();
    if (query.range == TimeRange::all) {
      rows = world ? sql.Query(topAll, {query.appName, limit})
                   : sql.Query(topAllCountry, {query.appName, limit, query.country});
    } else {
      rows = world ? sql.Query(topWeek, {query.appName, limit, week})
                   : sql.Query(topWeekCountry, {query.appName, limit, week, query.country});
    }
  });
  std::vector<TopRow> top;
  top.reserve(rows.size());
  for (const SqlRow& row : rows) {
    // The positions follow the column order in ZELLORY_TOP. Values arrive as text, so the numbers
    // are parsed here.
    top.push_back({row.at(0), row.at(1), row.at(2), std::stoll(row.at(3)), std::stoll(row.at(4)), row.at(5) != "0"});
  }
  return top;
}

std::shared_ptr<const TopList> LeaderboardStore::TopAnswer(const TopQuery& query) {
  const auto now = clock_();
  const std::string week = IsoWeekKey(now);
  // The week is left empty for all-time lists, so their key does not change when a new week
  // starts.
  const ListCache::Key key{query.appName, query.range, query.range == TimeRange::week ? week : "", query.country,
                           query.limit};
  // The rows are read for the same week the key names.
  return lists_.Get(key, now, [&] { return TopList::Make(Rows(query, week), now); });
}

std::size_t LeaderboardStore::PruneWeeks(int keepWeeks, std::size_t batch) {
  if (keepWeeks <= 0) return 0;
  // Week keys sort as text in time order ("2026-W53" < "2027-W01").
  const std::string oldestKept = IsoWeekKey(clock_() - std::chrono::days(7 * (keepWeeks - 1)));
  std::size_t removed = 0;
  for (;;) {
    std::size_t deleted = 0;
    // Short transactions, so posts never wait long behind a prune.
    database_.Transaction([&](SqlSession& sql) {
      deleted = sql.Query(pruneWeeks, {oldestKept, static_cast<std::int64_t>(batch)}).size();
    });
    removed += deleted;
    // A batch that is not full means nothing older is left. With 2500 old rows and a batch of
    // 1000, the rounds delete 1000, 1000 and 500.
    if (deleted < batch) return removed;
  }
}

// Only a DatabaseError means unhealthy; other exceptions pass through to the caller.
bool LeaderboardStore::Healthy() {
  try {
    database_.ReadTransaction([](SqlSession& sql) { sql.Query("SELECT 1"); });
    return true;
  } catch (const DatabaseError&) {
    return false;
  }
}

}  // namespace server
