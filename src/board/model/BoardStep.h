#pragma once
#include <cstddef>

#include "board/model/Coords.h"
#include "board/model/MergeOutcome.h"

namespace Zellory {

// One thing a board operation did, in the order it happened, for the scene to play back. Positions of
// a merge's group (receiving cell first) and of a blast patch (centre first) are a range of
// `Board::positions()`.
struct BoardStep {
  enum class Kind {
    Placed,    // a hexagon of the piece landed at `at` with `value`
    Dropped,   // the spawning pass dropped a hexagon of `value` at `at`
    Test,      // the merge test of the hexagon at `at` begins; its merges follow
    Merge,     // the group at `at` (of `value` before) merged: `outcome`, group and blast ranges
    Cleared,   // the hammer cleared the cell at `at`
    Blast,     // a continue blasted the patch around `at` free
    Dealt,     // a new piece was queued (Board::piece())
    Restored,  // the board and the piece came back from an undo snapshot
    GameOver,  // every position holds a cell after the merges
  };

  Kind kind = Kind::Placed;
  Coords at;
  int value = 0;
  MergeOutcome outcome;
  std::size_t group = 0, groupSize = 0;
  std::size_t blast = 0, blastSize = 0;
};

}  // namespace Zellory
