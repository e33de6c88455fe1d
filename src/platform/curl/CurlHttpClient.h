#pragma once
#include <curl/curl.h>

#include <memory>
#include <vector>

#include "platform/net/HttpClient.h"

namespace engine {

// The desktop HTTP client: libcurl's multi interface, advanced in Poll without ever waiting. HTTPS is
// checked against the system's certificates; plain http is allowed to loopback addresses only.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<const HttpResponse> Send(HttpRequest request) override;
  void Poll() override;

  // True for https addresses and for http ones whose host is a loopback address.
  static bool AllowedUrl(const std::string& url);

 private:
  struct Transfer;
  void Finish(Transfer& transfer, CURLcode result);

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
