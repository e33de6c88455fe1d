/*
 * Defines the game's states, their number and a printable name for each, so that tables can be
 * sized by state and logs stay readable.
 */
#pragma once
#include <cstddef>
#include <string_view>

namespace Zellory {

enum class State { MAIN_MENU, IN_GAME, PLAY, PAUSED, GAME_OVER, SHOP, TUTORIAL, SPIN, REPLAY };
// Counts from the last enumerator: REPLAY is 8, so the count is 9. A state added after REPLAY
// would be left out.
constexpr std::size_t stateCount = static_cast<std::size_t>(State::REPLAY) + 1;

// A switch, so that a state without its name does not compile (-Wswitch).
constexpr std::string_view EnumName(State state) {
  switch (state) {
    case State::MAIN_MENU:
      return "MAIN_MENU";
    case State::IN_GAME:
      return "IN_GAME";
    case State::PLAY:
      return "PLAY";
    case State::PAUSED:
      return "PAUSED";
    case State::GAME_OVER:
      return "GAME_OVER";
    case State::SHOP:
      return "SHOP";
    case State::TUTORIAL:
      return "TUTORIAL";
    case State::SPIN:
      return "SPIN";
    case State::REPLAY:
      return "REPLAY";
  }
  // Reached only by a value outside the enumeration, such as one cast from 9.
  return "State?";
}

}  // namespace Zellory
