#pragma once
#include <map>
#include <string>
#include <vector>

namespace Zellory {

enum class AdGender { Unknown, Male, Female };

// What every advert load asks the network for.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  int birthYear = 0, birthMonth = 0, birthDay = 0;  // 0: not given
  bool childDirected = false;
  std::map<std::string, std::string> extras;
};

}  // namespace Zellory
