#include "platform/web/FetchHttpClient.h"

#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// This emscripten's fetch has no way to stop a transfer: closing one only forgets it, and the browser
// would go on loading the answer (and later write into the freed fetch).
EM_JS(void, zellory_fetch_abort, (unsigned id), { Fetch.xhrs[id - 1].abort(); });

namespace engine {

// What the browser needs to outlive the call: the request's texts and the answer to fill in.
struct FetchHttpClient::Transfer {
  FetchHttpClient* owner = nullptr;
  HttpRequest request;
  std::vector<std::string> headerTexts;
  std::vector<const char*> headers;  // name, value, ..., nullptr
  std::shared_ptr<HttpResponse> response = std::make_shared<HttpResponse>();
  emscripten_fetch_t* fetch = nullptr;
};

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
  for (auto& transfer : transfers_) emscripten_fetch_close(transfer->fetch);  // aborts it, no callback
}

std::shared_ptr<const HttpResponse> FetchHttpClient::Send(HttpRequest request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->owner = this;
  transfer->request = std::move(request);
  const HttpRequest& r = transfer->request;
  for (const auto& [name, value] : r.headers) {
    transfer->headerTexts.push_back(name);
    transfer->headerTexts.push_back(value);
  }
  if (r.method == HttpMethod::PostForm) {
    transfer->headerTexts.push_back("Content-Type");
    transfer->headerTexts.push_back("application/x-www-form-urlencoded");
  }
  for (const std::string& text : transfer->headerTexts) transfer->headers.push_back(text.c_str());
  transfer->headers.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, r.method == HttpMethod::PostForm ? "POST" : "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(r.timeLimitSeconds * 1000);
  attributes.requestHeaders = transfer->headers.data();
  if (r.method == HttpMethod::PostForm) {
    attributes.requestData = r.body.data();
    attributes.requestDataSize = r.body.size();
  }
  attributes.userData = transfer.get();
  attributes.onsuccess = &FetchHttpClient::Ended;
  attributes.onerror = &FetchHttpClient::Ended;
  attributes.onprogress = &FetchHttpClient::Progressed;
  std::shared_ptr<const HttpResponse> view = transfer->response;
  Transfer& sent = *transfer;
  transfers_.push_back(std::move(transfer));
  sent.fetch = emscripten_fetch(&attributes, sent.request.url.c_str());
  return view;
}

void FetchHttpClient::Ended(emscripten_fetch_t* fetch) {
  static_cast<Transfer*>(fetch->userData)->owner->Finish(fetch);
}

std::uint64_t FetchHttpClient::BytesSoFar(const emscripten_fetch_t* fetch) {
  return std::max<std::uint64_t>(fetch->dataOffset + fetch->numBytes, fetch->totalBytes);
}

// An answer that grows past the limit is stopped as it comes, not held whole first.
void FetchHttpClient::Progressed(emscripten_fetch_t* fetch) {
  const auto* transfer = static_cast<Transfer*>(fetch->userData);
  if (BytesSoFar(fetch) <= transfer->request.bodyLimit) return;
  zellory_fetch_abort(fetch->id);
  transfer->owner->Finish(fetch);
}

void FetchHttpClient::Finish(emscripten_fetch_t* fetch) {
  const auto found =
      std::find_if(transfers_.begin(), transfers_.end(), [fetch](const auto& t) { return t.get() == fetch->userData; });
  if (found == transfers_.end()) return;
  // Out of the list before the close, which calls the error handler again for a transfer in flight.
  const std::unique_ptr<Transfer> transfer = std::move(*found);
  transfers_.erase(found);
  HttpResponse& response = *transfer->response;
  response.done = true;
  response.status = fetch->status;
  if (BytesSoFar(fetch) > transfer->request.bodyLimit) {
    response.networkError = true;
    response.error = "the answer is longer than " + std::to_string(transfer->request.bodyLimit) + " bytes";
  } else if (fetch->status == 0) {
    // No answer the page may read: no network, refused, the time limit, or not allowed by CORS.
    response.networkError = true;
    response.error = "no answer from " + transfer->request.url;
  } else {
    if (fetch->data) response.text.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    if (fetch->status >= 400) {
      response.httpError = true;
      response.error = "HTTP " + std::to_string(fetch->status);
    }
  }
  emscripten_fetch_close(fetch);
}

}  // namespace engine
