#pragma once
#include <utility>
#include <vector>

#include "board/model/BoardRules.h"
#include "board/model/Coords.h"
#include "board/model/Grid.h"

namespace Zellory {

// The bot's look ahead: a copy of the board's values (see BoardValues) on which hexagons land and
// their merges chain at once by the board's own rules.
class MoveSimulator {
 public:
  explicit MoveSimulator(Grid<int> values, BoardRules rules = {});

  int at(int i, int j) const;
  bool free(int i, int j) const;
  int freeCount() const;
  // Lands the hexagons (position and value) in order and runs their merges; returns the merges made.
  int Land(const std::vector<std::pair<Coords, int>>& hexes);

  struct Trial {
    int merges = 0;
    int freeCount = 0;
  };
  // What Land would give, leaving the board as it is; copies the board only when something merges.
  Trial Try(const std::vector<std::pair<Coords, int>>& hexes);

 private:
  Grid<int> values_;
  BoardRules rules_;
  int free_ = 0;
  Grid<int> scratch_;
  std::vector<Coords> group_;
};

}  // namespace Zellory
