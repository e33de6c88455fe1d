#pragma once
#include "platform/core/CallbackList.h"

namespace Zellory {

// Raised by the board and the boosters when a change has settled (a move's merges are over and the
// next piece is dealt, a booster has acted, the board is filled): the moments the game is saved.
struct ProgressSignals {
  static engine::CallbackList<void()> settled;
};

}  // namespace Zellory
