#pragma once
#include <array>
#include <string_view>

namespace Zellory {

// The languages the game ships, named as the platform's language enumeration spells them; each has
// its string table "<name>.json" and a toggle of that name in the language popup.
class Languages {
 public:
  Languages() = delete;

  static constexpr std::array<std::string_view, 10> names{"English", "German",  "French",  "Spanish", "Portuguese",
                                                          "Italian", "Russian", "Turkish", "Polish",  "Dutch"};
  static constexpr std::string_view defaultLanguage = names[0];  // the default toggle's

  static constexpr bool Ships(std::string_view name) {
    for (const std::string_view n : names)
      if (n == name) return true;
    return false;
  }
};

}  // namespace Zellory
