#pragma once
#include <span>

#include "board/model/Coords.h"

namespace Zellory {

class GameController;

// Clears a patch of positions (the centre first) with the explosion effects: a big blast at the
// centre, small ones around it, and every cell there shrinks away.
class BoardBlast {
 public:
  static void Clear(GameController& game, std::span<const Coords> positions);
};

}  // namespace Zellory
