#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/SeedTicket.h"
#include "online/UserInfo.h"

namespace Zellory {

// Reads the leaderboard service's answers.
class Parse {
 public:
  // The string at data.user_id; empty for anything else (no body, not JSON, another shape, a number).
  static std::string GetUserID(const std::string& strJson);
  // The first `limit` rows of data, in the service's order; nullopt for an answer that is not a top
  // list: not a JSON object with a "data" list, or a row (among those read) that breaks the shape (not
  // an object, a member missing, a null id or score, a score that is no whole number).
  static std::optional<std::vector<UserInfo>> GetTopUser(const std::string& strJson, std::size_t limit);
  // The seed issued at data: a decimal "seed" text, a whole "issued_at" and a hex "signature"; nullopt
  // for anything else.
  static std::optional<SeedTicket> GetSeedTicket(const std::string& strJson);
};

}  // namespace Zellory
