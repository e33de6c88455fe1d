#pragma once
#include <optional>

#include "board/model/Coords.h"
#include "board/model/Grid.h"
#include "platform/device/RandomStream.h"

namespace Zellory {

// What the dealing of new hexagons decides over plain board values (see BoardValues): how many
// hexagons the next piece may have, how many it has, and where the spawning pass drops one.
class PieceDeal {
 public:
  PieceDeal() = delete;

  // 2 when two free positions touch, 1 when only lone positions are free, 0 on a full board.
  static int MaxNextCell(const Grid<int>& values);
  // The number of hexagons of the next piece: one or two when two fit, else one.
  static int Count(const Grid<int>& values, engine::RandomStream& random);
  // A free position drawn at random (column, then row, until one is free); none on a full board.
  static std::optional<Coords> DropPosition(const Grid<int>& values, engine::RandomStream& random);
};

}  // namespace Zellory
