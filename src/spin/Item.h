/*
 * Numbers the prizes from 0 so that their values can serve as array indexes.
 */
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace Zellory {

// What a wheel segment gives.
enum class Item { coin = 0, hammer = 1, undo = 2, bin = 3, spin = 4 };
// Must stay one above the highest Item value: it sizes the name table and SpinController's
// giftTemplates.
inline constexpr std::size_t itemCount = 5;

constexpr std::string_view EnumName(Item item) {
  constexpr std::array<std::string_view, itemCount> names{"coin", "hammer", "undo", "bin", "spin"};
  const auto k = static_cast<std::size_t>(item);
  // A value outside the enum, even a negative one, becomes a large index and gets the fallback.
  return k < names.size() ? names[k] : "Item?";
}

}  // namespace Zellory
