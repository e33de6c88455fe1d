#pragma once
#include "data/BoosterTable.h"
#include "platform/core/CallbackList.h"

namespace Zellory {

// The moments the game is saved: a move has settled (its merges are over, the board is filled), or a
// booster's work has ended, `applied` on the board or given up (the hammer put down, the bin's board
// left before its new piece came). The spend of an applied booster goes with the save of that board.
struct ProgressSignals {
  static engine::CallbackList<void()> moveSettled;
  static engine::CallbackList<void(BoosterItem item, bool applied)> boosterDone;
};

}  // namespace Zellory
