#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "server/AccessLog.h"
#include "server/HttpServer.h"
#include "server/HttpService.h"
#include "server/LeaderboardStore.h"
#include "server/RateLimiter.h"
#include "server/ScoreCheck.h"
#include "server/SeedSigner.h"
#include "server/ServerSettings.h"

namespace server {

// The leaderboard's HTTP face: POST /create-user, POST /new-game, POST /high-score, GET /top-users,
// GET /health.
// Every request but the health check and CORS preflights needs a valid "x-access-token".
class LeaderboardServer final : private HttpService {
 public:
  LeaderboardServer(ServerSettings settings, LeaderboardStore& store, Clock clock, std::ostream& accessLog);

  // Binds the listening socket and returns the port (the chosen one for port 0); -1 on failure.
  int Bind();
  // Serves until Stop(); requests in flight are finished before it returns.
  void Run();
  // From any thread, also before Run has got going.
  void Stop();
  // Whether the seeds are signed with a secret made for this run only.
  bool seedSecretGenerated() const { return signer_.generated(); }

 private:
  struct Caller {
    std::string appName;
  };
  using Handler = void (LeaderboardServer::*)(const HttpRequest&, HttpAnswer&);
  struct Route {
    const char* method;
    const char* path;
    Handler handle;
  };
  static const Route routes[];

  void Answer(const HttpRequest& request, HttpAnswer& answer) override;
  void Refuse(const HttpRequest& request, HttpAnswer& answer) override;
  void Dispatch(const HttpRequest& request, HttpAnswer& answer);
  // The headers every answer carries, an error message where there is none, and the access-log line.
  void Finish(const HttpRequest& request, HttpAnswer& answer);
  // Rate limits and the access token; answers the refusal itself and returns nothing then.
  std::optional<Caller> Admit(const HttpRequest& request, HttpAnswer& answer);
  std::string ClientAddress(const HttpRequest& request) const;
  bool KnownApp(const Caller& caller, const std::string& appName, HttpAnswer& answer) const;
  void Preflight(const HttpRequest& request, HttpAnswer& answer);
  void CreateUser(const HttpRequest& request, HttpAnswer& answer);
  void NewGame(const HttpRequest& request, HttpAnswer& answer);
  void HighScore(const HttpRequest& request, HttpAnswer& answer);
  void TopUsers(const HttpRequest& request, HttpAnswer& answer);
  void Health(const HttpRequest& request, HttpAnswer& answer);
  void LogAccess(const HttpRequest& request, const HttpAnswer& answer);

  ServerSettings settings_;
  LeaderboardStore& store_;
  Clock clock_;
  RateLimiter byAddress_;
  RateLimiter byToken_;
  SeedSigner signer_;
  ScoreCheck check_;
  AccessLog accessLog_;
  HttpServer http_;
};

}  // namespace server
