#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace Zellory {

enum class State { MAIN_MENU, IN_GAME, PLAY, PAUSED, GAME_OVER, SHOP, TUTORIAL, HAMMER, SPIN };

constexpr std::string_view EnumName(State state) {
  constexpr std::array<std::string_view, 9> names{"MAIN_MENU", "IN_GAME",  "PLAY",   "PAUSED", "GAME_OVER",
                                                  "SHOP",      "TUTORIAL", "HAMMER", "SPIN"};
  const auto k = static_cast<std::size_t>(state);
  return k < names.size() ? names[k] : "State?";
}

}  // namespace Zellory
