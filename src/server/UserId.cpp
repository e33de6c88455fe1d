#include "server/UserId.h"

#include <sys/random.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace server {

std::string NewUserId() {
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t length = 24;
  // 62 * 4 = 248: bytes at or above it are dropped so that every character is equally likely.
  constexpr unsigned limit = 248;
  std::string id;
  id.reserve(length);
  std::array<unsigned char, 64> bytes{};
  while (id.size() < length) {
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("the system's random source failed");
    }
    for (unsigned char byte : bytes) {
      if (byte < limit && id.size() < length) id.push_back(alphabet[byte % alphabet.size()]);
    }
  }
  return id;
}

}  // namespace server
