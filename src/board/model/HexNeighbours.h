#pragma once
#include <array>

#include "board/model/Coords.h"

namespace Zellory {

// The six neighbours of a position in the one order every board rule walks. Even rows are shifted
// right by half a column, so the diagonal neighbours of an even row sit at columns i and i + 1, of an
// odd row at i - 1 and i. Positions outside the grid are included; callers skip them.
class HexNeighbours {
 public:
  static constexpr std::array<Coords, 6> Of(int i, int j) {
    const bool odd = (j & 1) != 0;
    return {Coords{i + 1, j},
            Coords{i - 1, j},
            Coords{i, j + 1},
            Coords{i, j - 1},
            odd ? Coords{i - 1, j - 1} : Coords{i + 1, j + 1},
            odd ? Coords{i - 1, j + 1} : Coords{i + 1, j - 1}};
  }
  static constexpr bool InGrid(Coords c, int width, int height) {
    return c.i >= 0 && c.i < width && c.j >= 0 && c.j < height;
  }
};

}  // namespace Zellory
