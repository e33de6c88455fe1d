#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Zellory {

// What an advert reports. A rewarded video watched to its end reports Rewarded before Closed.
enum class AdEvent : std::uint8_t { Loaded, FailedToLoad, Opened, Started, Rewarded, Closed, LeftApplication };

constexpr std::string_view EnumName(AdEvent event) {
  constexpr std::array<std::string_view, 7> names{"Loaded",   "FailedToLoad", "Opened",         "Started",
                                                  "Rewarded", "Closed",       "LeftApplication"};
  const auto k = static_cast<std::size_t>(event);
  return k < names.size() ? names[k] : "AdEvent?";
}

}  // namespace Zellory
