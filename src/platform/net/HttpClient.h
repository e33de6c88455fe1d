#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, PostForm };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // the form text of a PostForm, already encoded
  // After this long the request fails like one that got no answer.
  double timeLimitSeconds = 10;
  // An answer whose body would be longer fails the same way, once that many bytes have come.
  std::size_t bodyLimit = 256 * 1024;
};

// What came back, filled in by the client when the request has ended.
struct HttpResponse {
  bool done = false;
  // No answer taken: no network, refused, time limit, address not allowed, a body over the limit.
  bool networkError = false;
  bool httpError = false;  // an answer with status 400 or more
  long status = 0;
  std::string text;
  std::string error;  // why it failed, for the log
};

// The way out to HTTP services. Requests never block: the client advances them in Poll, once per frame
// on the frame thread, and routines look at their response frame by frame. Until a back end installs
// another, the current client is offline and fails every request at once.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  static HttpClient& Current();
  // Replaces the current client (nullptr: offline again). Requests of the old client are dropped.
  static void Use(std::unique_ptr<HttpClient> client);

  virtual std::shared_ptr<const HttpResponse> Send(HttpRequest request) = 0;
  virtual void Poll() {}
};

}  // namespace engine
