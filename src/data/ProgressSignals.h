#pragma once
#include "platform/core/CallbackList.h"

namespace Zellory {

// The moments the game is saved: a move has settled (its merges are over, the board is filled), or a
// booster has done its work or was given up. Coins and stocks a booster spent are stored only with
// the board of its own moment, never with a move that settles while it is still at work.
struct ProgressSignals {
  static engine::CallbackList<void()> moveSettled;
  static engine::CallbackList<void()> boosterDone;
};

}  // namespace Zellory
