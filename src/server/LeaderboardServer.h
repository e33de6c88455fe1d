#pragma once
#include <httplib.h>

#include <atomic>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>

#include "server/LeaderboardStore.h"
#include "server/RateLimiter.h"
#include "server/ServerSettings.h"

namespace server {

// The leaderboard's HTTP face: POST /create-user, POST /high-score, GET /top-users, GET /health.
// Every request but the health check and CORS preflights needs a valid "x-access-token".
class LeaderboardServer {
 public:
  LeaderboardServer(ServerSettings settings, LeaderboardStore& store, Clock clock, std::ostream& accessLog);

  // Binds the listening socket and returns the port (the chosen one for port 0); -1 on failure.
  int Bind();
  // Serves until Stop(); requests in flight are finished before it returns.
  void Run();
  // From any thread, also before Run has got going.
  void Stop();

 private:
  struct Caller {
    std::string appName;
  };
  void Route();
  // Rate limits and the access token; answers the refusal itself and returns nothing then.
  std::optional<Caller> Admit(const httplib::Request& request, httplib::Response& response);
  std::string ClientAddress(const httplib::Request& request) const;
  bool KnownApp(const Caller& caller, const std::string& appName, httplib::Response& response) const;
  void CreateUser(const httplib::Request& request, httplib::Response& response);
  void HighScore(const httplib::Request& request, httplib::Response& response);
  void TopUsers(const httplib::Request& request, httplib::Response& response);
  void Health(httplib::Response& response);
  void LogAccess(const httplib::Request& request, const httplib::Response& response);

  ServerSettings settings_;
  LeaderboardStore& store_;
  Clock clock_;
  RateLimiter byAddress_;
  RateLimiter byToken_;
  std::ostream& accessLog_;
  std::mutex logMutex_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> serving_{false};
  httplib::Server http_;
};

}  // namespace server
