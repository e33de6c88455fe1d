#pragma once
#include <vector>

#include "board/model/Coords.h"
#include "board/model/Grid.h"
#include "board/model/HexNeighbours.h"

namespace Zellory {

// A board as plain values, indexed [i][j]: `noPosition` where the layout has no position, `empty` on a
// free position, else the value of the cell standing there.
class BoardValues {
 public:
  BoardValues() = delete;

  static constexpr int noPosition = -1;
  static constexpr int empty = 0;

  // Inline: every rule reads the board through these, thousands of times a move.
  static int Width(const Grid<int>& values) { return static_cast<int>(values.size()); }
  static int Height(const Grid<int>& values) { return values.empty() ? 0 : static_cast<int>(values.front().size()); }
  // `noPosition` outside the grid.
  static int At(const Grid<int>& values, Coords at) {
    if (!HexNeighbours::InGrid(at, Width(values), Height(values))) return noPosition;
    return values[static_cast<std::size_t>(at.i)][static_cast<std::size_t>(at.j)];
  }
  static void Set(Grid<int>& values, Coords at, int value);
  static bool IsPosition(const Grid<int>& values, Coords at) { return At(values, at) != noPosition; }
  static bool IsOccupied(const Grid<int>& values, Coords at) { return At(values, at) > empty; }
  static int FreeCount(const Grid<int>& values);
};

}  // namespace Zellory
