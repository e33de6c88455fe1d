#pragma once
#include <string>
#include <string_view>

namespace engine {

// Pieces of links.
class Url {
 public:
  Url() = delete;

  // `text` with every byte but letters, digits and "-._~" percent-encoded (RFC 3986), as the parts
  // of a query, such as a mail link's subject and body, need.
  static std::string Encode(std::string_view text);
};

}  // namespace engine
