#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/net/HttpClient.h"

struct emscripten_fetch_t;

namespace engine {

// The browser's HTTP client: emscripten's fetch, answered by the browser between frames, so nothing
// waits. The page's origin rules apply (a leaderboard on another origin must allow it by CORS, and an
// https page reaches only https services).
class FetchHttpClient final : public HttpClient {
 public:
  FetchHttpClient();
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  std::shared_ptr<const HttpResponse> Send(HttpRequest request) override;

 private:
  struct Transfer;
  static void Ended(emscripten_fetch_t* fetch);  // answered, failed or timed out
  static void Progressed(emscripten_fetch_t* fetch);
  static std::uint64_t BytesSoFar(const emscripten_fetch_t* fetch);
  void Finish(emscripten_fetch_t* fetch);

  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
