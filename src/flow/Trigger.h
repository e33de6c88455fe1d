/*
 * Defines the triggers that can be sent to the game's state machine, their number and a printable
 * name for each. The names satisfy the state machine's NamedEnum requirement and appear in its log
 * lines.
 */
#pragma once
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
  spinPressed,
  Replay
};
// Replay is 12, so the count is 13. Replay has to stay last, and a complete transition table lists
// its triggers in this same order.
constexpr std::size_t triggerCount = static_cast<std::size_t>(Trigger::Replay) + 1;

// A switch, so that a trigger without its name does not compile (-Wswitch).
constexpr std::string_view EnumName(Trigger trigger) {
  switch (trigger) {
    case Trigger::PlayButtonPressed:
      return "PlayButtonPressed";
    case Trigger::BackToMainMenu:
      return "BackToMainMenu";
    case Trigger::PauseButtonPressed:
      return "PauseButtonPressed";
    case Trigger::InGame:
      return "InGame";
    case Trigger::Resume:
      return "Resume";
    case Trigger::GoHome:
      return "GoHome";
    case Trigger::Lose:
      return "Lose";
    case Trigger::Reset:
      return "Reset";
    case Trigger::Restart:
      return "Restart";
    case Trigger::Shop:
      return "Shop";
    case Trigger::Tutorial:
      return "Tutorial";
    case Trigger::spinPressed:
      return "spinPressed";
    case Trigger::Replay:
      return "Replay";
  }
  // Only a number cast from outside the enumeration gets here.
  return "Trigger?";
}

}  // namespace Zellory
