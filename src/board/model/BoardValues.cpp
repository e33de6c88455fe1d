#include "board/model/BoardValues.h"

#include <algorithm>

#include "board/model/HexNeighbours.h"

namespace Zellory {

int BoardValues::Width(const Grid<int>& values) { return static_cast<int>(values.size()); }

int BoardValues::Height(const Grid<int>& values) {
  return values.empty() ? 0 : static_cast<int>(values.front().size());
}

int BoardValues::At(const Grid<int>& values, Coords at) {
  if (!HexNeighbours::InGrid(at, Width(values), Height(values))) return noPosition;
  return values[static_cast<std::size_t>(at.i)][static_cast<std::size_t>(at.j)];
}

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
