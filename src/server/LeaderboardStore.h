#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/Clock.h"
#include "server/Database.h"
#include "server/ListCache.h"
#include "server/TopList.h"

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

enum class PostResult { unknownMember, kept, improved };

// The leaderboard's rules over the storage: accounts, each player's best score per app, the best of
// each ISO week (UTC), and the ranked lists, kept as finished answers until a post may change them.
class LeaderboardStore {
 public:
  // `listMaxAge` bounds how long a kept list is served when other instances post to the same
  // database; zero keeps it until a post here could change it.
  LeaderboardStore(Database& database, Clock clock, std::chrono::milliseconds listMaxAge = {});

  std::string CreateUser(const NewUser& user);
  // A lower score than the stored best changes nothing; `verified` tells whether its game was played
  // again to it.
  PostResult PostScore(const std::string& appName, const std::string& memberId, std::int64_t score,
                       bool verified = true);
  // Ranked by score, ties by the earlier time the score was reached.
  std::vector<TopRow> Top(const TopQuery& query);
  // The same list as a finished answer, from memory while it is known to be current.
  std::shared_ptr<const TopList> TopAnswer(const TopQuery& query);
  // Deletes the weekly bests of all but the `keepWeeks` latest weeks (0 keeps all), `batch` rows per
  // transaction; returns how many went.
  std::size_t PruneWeeks(int keepWeeks, std::size_t batch = 10000);
  // True when the storage answers.
  bool Healthy();

 private:
  std::vector<TopRow> Rows(const TopQuery& query, const std::string& week);

  Database& database_;
  Clock clock_;
  ListCache lists_;
};

}  // namespace server
