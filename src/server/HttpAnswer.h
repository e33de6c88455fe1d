#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// What a route handler answers: the transport writes it out as it is.
struct HttpAnswer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // A finished body that many answers share (a kept list): sent in place of `body`, without a copy.
  std::shared_ptr<const std::string> sharedBody;

  std::string_view Body() const { return sharedBody ? std::string_view(*sharedBody) : std::string_view(body); }

  void Header(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
  void Content(std::string text, std::string type) {
    body = std::move(text);
    Header("Content-Type", std::move(type));
  }
  void Content(std::shared_ptr<const std::string> shared, std::string type) {
    sharedBody = std::move(shared);
    Header("Content-Type", std::move(type));
  }
};

}  // namespace server
