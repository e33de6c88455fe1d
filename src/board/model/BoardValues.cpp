/*
 * Writes single cells of a board grid and counts its free positions.
 */
#include "board/model/BoardValues.h"

#include <algorithm>

namespace Zellory {

// Unlike At, checks no bounds: the position must lie inside the grid.
void BoardValues::Set(Grid<int>& values, Coords at, int value) {
  values[static_cast<std::size_t>(at.i)][static_cast<std::size_t>(at.j)] = value;
}

int BoardValues::FreeCount(const Grid<int>& values) {
  int count = 0;
  for (const std::vector<int>& column : values)
    count += static_cast<int>(std::count(column.begin(), column.end(), empty));
  return count;
}

}  // namespace Zellory
