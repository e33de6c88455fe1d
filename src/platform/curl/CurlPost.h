#pragma once
#include <string>

namespace engine {

// One blocking POST for a background thread (never the frame thread), with the same address rule as
// the frame's HTTP client: https, or plain http to this machine. True when the service answered 2xx.
class CurlPost {
 public:
  CurlPost() = delete;

  static bool Send(const std::string& url, const std::string& contentType, const std::string& body,
                   double timeLimitSeconds);
};

}  // namespace engine
