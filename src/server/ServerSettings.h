#pragma once
#include <cstddef>
#include <string>

#include "server/TokenTable.h"

namespace server {

struct ServerSettings {
  std::string host = "127.0.0.1";
  int port = 0;
  TokenTable tokens;
  std::string corsOrigin = "*";
  // Requests per second and the burst allowed, per client address and per access token; 0 turns a limit off.
  double addressRate = 10;
  double addressBurst = 40;
  double tokenRate = 200;
  double tokenBurst = 400;
  // Only requests from this address may name the client in X-Forwarded-For (a reverse proxy).
  std::string trustedProxy;
  // A score post carries its game's record: up to 64 KiB in base64url, with the other fields.
  std::size_t maxBody = 96 * 1024;
  // The secret that signs issued seeds (empty: a random one for this run); never logged.
  std::string seedSecret;
  // Scores without a record or an issued seed are stored, marked unverified, rather than refused.
  bool allowUnverified = false;
  std::size_t maxHead = 8192;
  // A connection waiting for its next request is closed after this long (0: after every answer), and
  // one whose request (or answer) takes longer than requestSeconds from its first byte to its last.
  int keepAliveSeconds = 2;
  int requestSeconds = 10;
  std::size_t maxConnections = 10000;
  std::size_t threads = 8;
};

}  // namespace server
