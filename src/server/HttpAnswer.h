#pragma once
#include <string>
#include <utility>
#include <vector>

namespace server {

// What a route handler answers: the transport writes it out as it is.
struct HttpAnswer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  void Header(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
  void Content(std::string text, std::string type) {
    body = std::move(text);
    Header("Content-Type", std::move(type));
  }
};

}  // namespace server
