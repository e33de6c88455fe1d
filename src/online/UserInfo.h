#pragma once
#include <string>

namespace Zellory {

// One row of a top list.
struct UserInfo {
  int order = 0;  // index in the answer; the screen renumbers from 1, -1 is the gap row, -2 the own row
  std::string userid;
  std::string username;
  std::string country;
  std::string createDate;
  int highscore = 0;
  // False when the service stored the score without playing its game again (a server that takes old
  // clients' scores).
  bool verified = true;
};

}  // namespace Zellory
