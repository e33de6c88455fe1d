#pragma once
#include <string>
#include <vector>

#include "online/UserInfo.h"

namespace Zellory {

// Reads the leaderboard service's answers.
class Parse {
 public:
  // The string at data.user_id; empty for anything else (no body, not JSON, another shape, a number).
  static std::string GetUserID(const std::string& strJson);
  // The rows of data, in the service's order. A row that breaks the shape (not an object, a member
  // missing, a null id or score, a score that is no whole number) makes the whole list empty.
  static std::vector<UserInfo> GetTopUser(const std::string& strJson);
};

}  // namespace Zellory
