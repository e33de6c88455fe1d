#pragma once
#include <cstdint>

#include "server/Database.h"

namespace server {

// The tables of the leaderboard, created and brought up to date when the server starts.
class Schema {
 public:
  // Applies every step newer than the database's version, up to `upTo` (tests stop early); returns
  // the version reached. Refuses a database written by a newer server.
  static std::int64_t Migrate(Database& database, std::int64_t upTo = Version());
  static std::int64_t Version();
};

}  // namespace server
