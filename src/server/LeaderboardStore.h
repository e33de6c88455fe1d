#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/Clock.h"
#include "server/Database.h"

namespace server {

struct NewUser {
  std::string appName;
  std::string os;
  std::string deviceId;
  std::string deviceName;
  std::string userName;
  std::string timeZone;
  std::string country;
};

enum class TimeRange { all, week };

struct TopQuery {
  std::string appName;
  int limit = 100;
  TimeRange range = TimeRange::all;
  std::string country;  // empty: world-wide
};

struct TopRow {
  std::string memberId;
  std::string userName;
  std::string country;
  std::int64_t reachedAt = 0;  // when the listed score was reached, ms since 1970
  std::int64_t score = 0;
};

enum class PostResult { unknownMember, kept, improved };

// The leaderboard's rules over the storage: accounts, each player's best score per app, the best of
// each ISO week (UTC), and the ranked lists.
class LeaderboardStore {
 public:
  LeaderboardStore(Database& database, Clock clock);

  std::string CreateUser(const NewUser& user);
  // A lower score than the stored best changes nothing.
  PostResult PostScore(const std::string& appName, const std::string& memberId, std::int64_t score);
  // Ranked by score, ties by the earlier time the score was reached.
  std::vector<TopRow> Top(const TopQuery& query);
  // True when the storage answers.
  bool Healthy();

 private:
  Database& database_;
  Clock clock_;
};

}  // namespace server
