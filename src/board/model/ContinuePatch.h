#pragma once
#include <functional>
#include <optional>

#include "board/model/Coords.h"
#include "board/model/Grid.h"

namespace Zellory {

// Chooses the centre of the patch that a continue blasts free. A centre lies off the grid's outer
// rows and columns, holds a cell and has six board positions around it. Random draws come first; after
// `randomTries` misses every inner centre is tried; a board without such a centre still gets a patch:
// the inner centre with six board neighbours that frees the most cells, else the board position whose
// neighbourhood holds the most cells.
class ContinuePatch {
 public:
  // A uniform integer in [low, high).
  using Draw = std::function<int(int low, int high)>;

  static constexpr int randomTries = 64;

  static std::optional<Coords> Choose(const Grid<int>& values, const Draw& draw);
  static bool IsInnerCentre(const Grid<int>& values, Coords centre);

 private:
  static int CellsAround(const Grid<int>& values, Coords centre);
};

}  // namespace Zellory
