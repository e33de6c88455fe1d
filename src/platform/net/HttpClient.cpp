/*
 * Holds the one client that Current hands out and Use replaces, starting with one that answers
 * each request with a network error.
 */
#include "platform/net/HttpClient.h"

namespace engine {
namespace {

class OfflineHttpClient final : public HttpClient {
 public:
  std::shared_ptr<const HttpResponse> Send(HttpRequest) override {
    auto response = std::make_shared<HttpResponse>();
    // Already done on return, so a routine that waits for the response ends at its first look.
    response->done = true;
    response->networkError = true;
    response->error = "offline: no leaderboard address is set";
    return response;
  }
};

// Use puts an offline client in place of nullptr, so Current can dereference this without a check.
std::unique_ptr<HttpClient>& Installed() {
  static std::unique_ptr<HttpClient> client = std::make_unique<OfflineHttpClient>();
  return client;
}

}  // namespace

HttpClient& HttpClient::Current() { return *Installed(); }

void HttpClient::Use(std::unique_ptr<HttpClient> client) {
  Installed() = client ? std::move(client) : std::make_unique<OfflineHttpClient>();
}

}  // namespace engine
