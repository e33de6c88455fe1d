/*
 * Passes non-empty addresses to the device and builds store addresses by putting storeScheme
 * before the package name.
 */
#include "share/Links.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace Zellory {

void Links::Open(const std::string& url, std::string_view whenEmpty) {
  if (url.empty()) {
    // Without a text as well, an empty address is dropped silently.
    if (!whenEmpty.empty()) engine::Log::Info(whenEmpty);
    return;
  }
  engine::Device::OpenURL(url);
}

std::string Links::Store(std::string_view packageName) { return std::string(storeScheme) + std::string(packageName); }

}  // namespace Zellory
