#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace Zellory {

enum class Trigger {
  PlayButtonPressed,
  BackToMainMenu,
  PauseButtonPressed,
  InGame,
  Resume,
  GoHome,
  Lose,
  Reset,
  Restart,
  Shop,
  Tutorial,
  Hammer,
  spinPressed
};

constexpr std::string_view EnumName(Trigger trigger) {
  constexpr std::array<std::string_view, 13> names{
      "PlayButtonPressed", "BackToMainMenu", "PauseButtonPressed", "InGame", "Resume",     "GoHome", "Lose", "Reset",
      "Restart",           "Shop",           "Tutorial",           "Hammer", "spinPressed"};
  const auto k = static_cast<std::size_t>(trigger);
  return k < names.size() ? names[k] : "Trigger?";
}

}  // namespace Zellory
