#pragma once
#include "platform/core/CallbackList.h"

namespace Zellory {

// The game manager's static signals; they live here so that player data can raise them without
// depending on the game flow.
struct GameManagerSignals {
  static engine::CallbackList<void()> InTutorial;
  static engine::CallbackList<void()> InContinueForAds;
  static engine::CallbackList<void()> focusAtBonus;
};

}  // namespace Zellory
