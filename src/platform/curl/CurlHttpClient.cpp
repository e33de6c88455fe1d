/*
 * Runs HTTP requests through libcurl's multi interface without blocking the game. A separate
 * thread loads the library; until Ready has picked it up, Send parks requests in held_, afterwards
 * it starts them directly. Poll starts the parked requests, drives the transfers and passes
 * completed ones to Finish, so it must be called repeatedly for anything to progress. The caller
 * watches the shared HttpResponse from Send, which is already done when Start refuses the request.
 */
#include "platform/curl/CurlHttpClient.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Taking less than was given makes libcurl end the transfer with CURLE_WRITE_ERROR.
size_t Collect(char* data, size_t size, size_t count, void* target) {
  auto& transfer = *static_cast<CurlHttpClient::Body*>(target);
  const std::size_t bytes = size * count;
  // The text never outgrows the limit, so the subtraction cannot wrap. With a limit of 10 and 8
  // bytes held, a chunk of 3 is refused whole, and overLimit tells Finish why.
  if (bytes > transfer.limit - transfer.text.size()) {
    transfer.overLimit = true;
    return 0;
  }
  transfer.text.append(data, bytes);
  return bytes;
}

bool LoopbackHost(const std::string& host) {
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return host == "localhost" || host == "[::1]" || host == "::1";
}

void Fail(HttpResponse& response, std::string error) {
  response.done = true;
  response.networkError = true;
  response.error = std::move(error);
}

}  // namespace

// One request in flight. libcurl keeps pointers to body and errorText, so the object lives behind
// a unique_ptr and its address stays fixed while transfers_ grows.
struct CurlHttpClient::Transfer {
  const CurlLibrary& library;
  std::shared_ptr<HttpResponse> response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Body body;
  char errorText[CURL_ERROR_SIZE] = {};
  ~Transfer() {
    library.SlistFreeAll(headers);
    library.EasyCleanup(easy);
  }
};

CurlHttpClient::CurlHttpClient(Loader load) : loader_([this, load] { loaded_.store(&load()); }) {}

CurlHttpClient::~CurlHttpClient() {
  // The thread writes to loaded_, so it has to end before the members go. Easy handles then leave
  // the multi handle before they are cleaned up; responses still in flight stay not done.
  loader_.join();
  if (!multi_) return;
  for (auto& transfer : transfers_) library_->MultiRemoveHandle(multi_, transfer->easy);
  transfers_.clear();
  library_->MultiCleanup(multi_);
}

bool CurlHttpClient::AllowedUrl(const std::string& url) { return AllowedUrl(CurlLibrary::Shared(), url); }

bool CurlHttpClient::AllowedUrl(const CurlLibrary& library, const std::string& url) {
  if (!library.Loaded()) return false;
  CURLU* parsed = library.Url();
  bool allowed = false;
  // Without a scheme the URL fails to parse under flags 0 and is refused.
  if (library.UrlSet(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (library.UrlGet(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        library.UrlGet(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      const std::string s = scheme;
      allowed = s == "https" || (s == "http" && LoopbackHost(host));
    }
    library.Free(scheme);
    library.Free(host);
  }
  library.UrlCleanup(parsed);
  return allowed;
}

std::shared_ptr<const HttpResponse> CurlHttpClient::Send(HttpRequest request) {
  auto response = std::make_shared<HttpResponse>();
  if (library_) {
    Start(std::move(request), response);
  } else {
    held_.push_back({std::move(request), response});
  }
  return response;
}

// True means loading has ended, not that it succeeded: after a failure multi_ stays null and Start
// answers each request as offline.
bool CurlHttpClient::Ready() {
  if (library_) return true;
  library_ = loaded_.load(std::memory_order_acquire);
  if (!library_) return false;
  if (library_->Loaded()) {
    multi_ = library_->MultiInit();
  } else if (library_->TakeFailureReport()) {
    Log::Error("HTTP client: " + library_->Failure() + "; the game plays offline");
  }
  return true;
}

void CurlHttpClient::Start(HttpRequest request, std::shared_ptr<HttpResponse> response) {
  if (!multi_) return Fail(*response, "offline: " + library_->Failure());
  if (!AllowedUrl(*library_, request.url)) {
    return Fail(*response, "refused: only https, or plain http to this machine, is allowed");
  }
  const CurlLibrary& curl = *library_;
  auto transfer = std::make_unique<Transfer>(curl, std::move(response));
  CURL* easy = transfer->easy = curl.EasyInit();
  curl.EasySetopt(easy, CURLOPT_URL, request.url.c_str());
  curl.EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // AllowedUrl checked this address only, so redirects are not followed; a 302 reaches the caller
  // as a plain status without httpError.
  curl.EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl.EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.EasySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimitSeconds * 1000));
  transfer->body.limit = request.bodyLimit;
  // An announced length over the limit ends the transfer before any of the body comes.
  curl.EasySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.bodyLimit));
  curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
  curl.EasySetopt(easy, CURLOPT_WRITEDATA, &transfer->body);
  curl.EasySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  for (const auto& [name, value] : request.headers) {
    transfer->headers = curl.SlistAppend(transfer->headers, (name + ": " + value).c_str());
  }
  if (request.method == HttpMethod::PostForm) {
    transfer->headers = curl.SlistAppend(transfer->headers, "Content-Type: application/x-www-form-urlencoded");
    // The size goes first because COPYPOSTFIELDS copies at once and would otherwise stop at a zero
    // byte. The copy is needed since request ends with this call.
    curl.EasySetopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    curl.EasySetopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  }
  // libcurl does not copy the list, so the Transfer keeps it until the end.
  curl.EasySetopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl.MultiAddHandle(multi_, easy);
  transfers_.push_back(std::move(transfer));
}

void CurlHttpClient::Poll() {
  if ((held_.empty() && transfers_.empty()) || !Ready()) return;
  for (Held& held : held_) Start(std::move(held.request), std::move(held.response));
  held_.clear();
  // Also covers a failed load: with multi_ null, Start adds no transfer, so MultiPerform is not
  // reached.
  if (transfers_.empty()) return;
  int running = 0;
  library_->MultiPerform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = library_->MultiInfoRead(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = std::find_if(transfers_.begin(), transfers_.end(),
                              [&](const auto& t) { return t->easy == message->easy_handle; });
    if (found == transfers_.end()) continue;
    // The message is invalid once its handle is removed, so its result is read first. The erase
    // comes last because it destroys the easy handle.
    Finish(**found, message->data.result);
    library_->MultiRemoveHandle(multi_, (*found)->easy);
    transfers_.erase(found);
  }
}

void CurlHttpClient::Finish(Transfer& transfer, CURLcode result) {
  HttpResponse& response = *transfer.response;
  response.done = true;
  if (result != CURLE_OK) {
    response.networkError = true;
    if (transfer.body.overLimit || result == CURLE_FILESIZE_EXCEEDED)
      response.error = "the answer is longer than " + std::to_string(transfer.body.limit) + " bytes";
    else
      response.error = transfer.errorText[0] ? transfer.errorText : library_->EasyStrerror(result);
    return;
  }
  library_->EasyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  response.text = std::move(transfer.body.text);
  // A 404 still counts as a completed transfer: the body is kept and networkError is not set here.
  if (response.status >= 400) {
    response.httpError = true;
    response.error = "HTTP " + std::to_string(response.status);
  }
}

}  // namespace engine
