#pragma once
#include <string_view>

#include "flow/State.h"
#include "online/AnalyticsEvents.h"

namespace Zellory {

// What a watched rewarded video grants, by the game state at the time it closes. The shop's video is
// its offer of coins, so the shop pays as play does.
enum class VideoReward { none, coins, continueGame, spin };

constexpr VideoReward VideoRewardFor(State state) {
  switch (state) {
    case State::IN_GAME:
    case State::SHOP:
      return VideoReward::coins;
    case State::GAME_OVER:
      return VideoReward::continueGame;
    case State::SPIN:
      return VideoReward::spin;
    case State::MAIN_MENU:
    case State::PLAY:
    case State::PAUSED:
    case State::TUTORIAL:
    case State::REPLAY:
      return VideoReward::none;
  }
  return VideoReward::none;
}

// The analytics event sent with a reward; empty for none.
constexpr std::string_view VideoRewardEvent(VideoReward reward) {
  switch (reward) {
    case VideoReward::continueGame:
      return AnalyticsEvents::videoToContinue;
    case VideoReward::spin:
      return AnalyticsEvents::videoToSpin;
    case VideoReward::none:
    case VideoReward::coins:
      return {};
  }
  return {};
}

}  // namespace Zellory
