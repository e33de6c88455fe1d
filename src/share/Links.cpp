#include "share/Links.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace Zellory {

void Links::Open(const std::string& url, std::string_view whenEmpty) {
  if (url.empty()) {
    if (!whenEmpty.empty()) engine::Log::Info(whenEmpty);
    return;
  }
  engine::Device::OpenURL(url);
}

std::string Links::Store(std::string_view packageName) { return std::string(storeScheme) + std::string(packageName); }

std::string Links::MailEncode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                       u == '.' || u == '_' || u == '~';
    if (plain) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(hex[u >> 4]);
      out.push_back(hex[u & 15]);
    }
  }
  return out;
}

}  // namespace Zellory
