#pragma once
#include <vector>

#include "board/Coords.h"

namespace Zellory {

class GameController;

// Clears a centre and its neighbours with the explosion effects: a big blast at the centre, small
// ones around it, and every cell there shrinks away.
class BoardBlast {
 public:
  // The centre, then each neighbour (in neighbour order) that is a board position.
  static std::vector<Coords> Patch(const GameController& game, Coords centre);
  static void Clear(GameController& game, const std::vector<Coords>& positions);
};

}  // namespace Zellory
