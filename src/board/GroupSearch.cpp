/*
 * Walks the hexagon grid recursively from one position and gathers the connected cells of a given
 * value.
 */
#include "board/GroupSearch.h"

#include <algorithm>

#include "board/HexNeighbours.h"
#include "board/HexagonController.h"

namespace Zellory {

void GroupSearch::Collect(const Grid<HexagonController*>& cells, int i, int j, int value,
                          std::vector<HexagonController*>& used, std::vector<HexagonController*>& group) {
  const int width = static_cast<int>(cells.size());
  const int height = width > 0 ? static_cast<int>(cells.front().size()) : 0;
  if (!HexNeighbours::InGrid({i, j}, width, height)) return;
  HexagonController* cell = cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  if (!cell || std::find(used.begin(), used.end(), cell) != used.end()) return;
  // Marked before the value test and the recursion: neighbours lead back to this cell, so without
  // the mark the walk would never end.
  used.push_back(cell);
  if (cell->CellValue() != value) return;
  group.push_back(cell);
  for (const Coords n : HexNeighbours::Of(i, j)) Collect(cells, n.i, n.j, value, used, group);
}

}  // namespace Zellory
