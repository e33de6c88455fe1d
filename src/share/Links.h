#pragma once
#include <string>
#include <string_view>

namespace Zellory {

// The game's way out to its outside pages: the store page, the maker's pages and the feedback mail.
class Links {
 public:
  Links() = delete;

  static constexpr std::string_view storeScheme = "market://details?id=";

  // Opens `url`; an empty address writes `whenEmpty` (if any) to the log instead.
  static void Open(const std::string& url, std::string_view whenEmpty = {});
  // The store page of the app `packageName`.
  static std::string Store(std::string_view packageName);
};

}  // namespace Zellory
