#pragma once
#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/curl/CurlLibrary.h"
#include "platform/net/HttpClient.h"

namespace engine {

// The desktop HTTP client: libcurl's multi interface, advanced in Poll without ever waiting. HTTPS is
// checked against the system's certificates; plain http is allowed to loopback addresses only.
// libcurl is opened on a thread of its own when the client is made; requests sent before it is
// ready wait and start in the first Poll after. Without libcurl every request fails, as offline.
// Destruction waits for the opening to end (a few milliseconds at most).
class CurlHttpClient final : public HttpClient {
 public:
  using Loader = const CurlLibrary& (*)();

  explicit CurlHttpClient(Loader load = &CurlLibrary::Shared);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<const HttpResponse> Send(HttpRequest request) override;
  void Poll() override;

  // What a transfer has taken of its answer's body.
  struct Body {
    std::string text;
    std::size_t limit = 0;
    bool overLimit = false;
  };

  // True for https addresses and for http ones whose host is a loopback address. Opens libcurl if
  // needed, so it is for background threads; the client itself checks once libcurl is ready.
  static bool AllowedUrl(const std::string& url);

 private:
  struct Transfer;
  struct Held {
    HttpRequest request;
    std::shared_ptr<HttpResponse> response;
  };
  static bool AllowedUrl(const CurlLibrary& library, const std::string& url);
  bool Ready();
  void Start(HttpRequest request, std::shared_ptr<HttpResponse> response);
  void Finish(Transfer& transfer, CURLcode result);

  std::atomic<const CurlLibrary*> loaded_{nullptr};
  std::thread loader_;
  const CurlLibrary* library_ = nullptr;  // loaded_, once Poll has seen it
  CURLM* multi_ = nullptr;
  std::vector<Held> held_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
