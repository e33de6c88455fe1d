#pragma once
#include <optional>
#include <vector>

#include "board/model/BoardRules.h"
#include "board/model/Coords.h"
#include "board/model/Grid.h"

namespace Zellory {

// The greedy bot's choice of placement over plain board values (see BoardValues): the placement that
// merges most, else the one that leaves most room (the first such placement in board order, turns
// first). A two-hexagon piece with no turn has its second hexagon to the right of the first; each tap
// turns it by 60 degrees clockwise.
class GreedyPolicy {
 public:
  struct Move {
    int taps = 0;  // turns of the piece before it is placed
    Coords first;  // where the piece's first hexagon lands
    std::optional<Coords> second;
    int merges = 0;  // by the look-ahead
    double score = -1;
  };

  // `piece` holds the values of the queued piece in the order they were dealt, `turned` the turns it
  // already has; none when it fits nowhere.
  static std::optional<Move> Choose(const Grid<int>& values, const BoardRules& rules, const std::vector<int>& piece,
                                    int turned);
  // The free neighbour of `at` where the second hexagon lands after `turns` turns, if any.
  static std::optional<Coords> Second(const Grid<int>& values, Coords at, int turns);
  // The turns of a piece whose second hexagon lies (dx, dy) from its first (y up).
  static int Turns(double dx, double dy);
};

}  // namespace Zellory
