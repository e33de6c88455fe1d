#pragma once
#include <memory>
#include <string>
#include <vector>

#include "online/OnlineSettings.h"
#include "online/UserInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpClient.h"

namespace Zellory {

// The long-lived link to outside services; here, the leaderboard: creating the account, posting the
// best score and fetching top lists, each a routine that waits frame by frame for its request.
class CommonLib : public engine::Component {
 public:
  static inline CommonLib* _instance = nullptr;

  std::string appId = "Zellory";
  int limit = 100;  // rows per top list
  std::vector<UserInfo> userInfoList;
  OnlineSettings settings;
  // A request that has not ended after this long fails like one that got no answer.
  float requestTimeLimit = 10;

  engine::Routine CreateUser(std::string username);
  engine::Routine UpdateHighscore(int HighScore);
  engine::Routine GetTopUser(std::string coutry = "", std::string type = "all");

  // Requests sent and not yet ended.
  int requestsInFlight() const { return inFlight_; }
  // The last request got no answer, or no service is set: the leaderboard shows an offline row.
  bool offline() const { return !settings.Configured() || lastFailedUnanswered_; }

  static constexpr const char* memberIdKey = "member_id";
  static constexpr const char* usernameKey = "username";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::HttpRequest Request(engine::HttpMethod method, const std::string& path, std::string body = "") const;
  std::shared_ptr<const engine::HttpResponse> Send(engine::HttpRequest request);
  // Logs a failed request; true when it got an answer below 400.
  bool Succeeded(const engine::HttpResponse& response, const char* what);

  int inFlight_ = 0;
  bool lastFailedUnanswered_ = false;
};

}  // namespace Zellory
