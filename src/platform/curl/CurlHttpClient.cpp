#include "platform/curl/CurlHttpClient.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

size_t Collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

bool LoopbackHost(const std::string& host) {
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return host == "localhost" || host == "[::1]" || host == "::1";
}

}  // namespace

struct CurlHttpClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::shared_ptr<HttpResponse> response = std::make_shared<HttpResponse>();
  std::string body;
  char errorText[CURL_ERROR_SIZE] = {};
  ~Transfer() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
  }
};

CurlHttpClient::CurlHttpClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  for (auto& transfer : transfers_) curl_multi_remove_handle(multi_, transfer->easy);
  transfers_.clear();
  curl_multi_cleanup(multi_);
}

bool CurlHttpClient::AllowedUrl(const std::string& url) {
  CURLU* parsed = curl_url();
  bool allowed = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      const std::string s = scheme;
      allowed = s == "https" || (s == "http" && LoopbackHost(host));
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(parsed);
  return allowed;
}

std::shared_ptr<const HttpResponse> CurlHttpClient::Send(HttpRequest request) {
  auto transfer = std::make_unique<Transfer>();
  std::shared_ptr<const HttpResponse> view = transfer->response;
  if (!AllowedUrl(request.url)) {
    transfer->response->done = true;
    transfer->response->networkError = true;
    transfer->response->error = "refused: only https, or plain http to this machine, is allowed";
    return view;
  }
  CURL* easy = transfer->easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimitSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  for (const auto& [name, value] : request.headers) {
    transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
  }
  if (request.method == HttpMethod::PostForm) {
    transfer->headers = curl_slist_append(transfer->headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_multi_add_handle(multi_, easy);
  transfers_.push_back(std::move(transfer));
  return view;
}

void CurlHttpClient::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = std::find_if(transfers_.begin(), transfers_.end(),
                              [&](const auto& t) { return t->easy == message->easy_handle; });
    if (found == transfers_.end()) continue;
    Finish(**found, message->data.result);
    curl_multi_remove_handle(multi_, (*found)->easy);
    transfers_.erase(found);
  }
}

void CurlHttpClient::Finish(Transfer& transfer, CURLcode result) {
  HttpResponse& response = *transfer.response;
  response.done = true;
  if (result != CURLE_OK) {
    response.networkError = true;
    response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
    return;
  }
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  response.text = std::move(transfer.body);
  if (response.status >= 400) {
    response.httpError = true;
    response.error = "HTTP " + std::to_string(response.status);
  }
}

}  // namespace engine
