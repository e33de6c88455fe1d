#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Zellory {

// Unpadded base64url (RFC 4648, section 5), for records carried in JSON and in addresses. Kept here
// so that the board model, which the server links as well, needs no library.
class Base64Url {
 public:
  Base64Url() = delete;

  static std::string Encode(std::string_view bytes);
  // Nothing for a character outside the alphabet, padding or a length no encoding has.
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Zellory
