/*
 * Pins the printed names of the flow states and triggers by walking each enum from zero to its
 * last enumerator and comparing the whole list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/State.h"
#include "flow/Trigger.h"

namespace Zellory {
namespace {

TEST(FlowNames, StatesAndTriggersPrintByTheirEnumeratorNames) {
  std::vector<std::string> states;
  // The cast relies on values running from 0 without gaps up to REPLAY, so an enumerator inserted
  // before it changes the list and fails the comparison.
  for (int k = 0; k <= static_cast<int>(State::REPLAY); ++k) states.emplace_back(EnumName(static_cast<State>(k)));
  EXPECT_EQ(states, (std::vector<std::string>{"MAIN_MENU", "IN_GAME", "PLAY", "PAUSED", "GAME_OVER", "SHOP", "TUTORIAL",
                                              "SPIN", "REPLAY"}));

  std::vector<std::string> triggers;
  for (int k = 0; k <= static_cast<int>(Trigger::Replay); ++k) triggers.emplace_back(EnumName(static_cast<Trigger>(k)));
  EXPECT_EQ(triggers, (std::vector<std::string>{"PlayButtonPressed", "BackToMainMenu", "PauseButtonPressed", "InGame",
                                                "Resume", "GoHome", "Lose", "Reset", "Restart", "Shop", "Tutorial",
                                                "spinPressed", "Replay"}));
}

}  // namespace
}  // namespace Zellory
