#include "board/MergeTree.h"

#include "board/CellMergeAnimation.h"
#include "board/HexNeighbours.h"
#include "board/HexagonController.h"

namespace Zellory {

std::vector<HexagonController*> MergeTree::NearCells(const Grid<HexagonController*>& cells,
                                                     const HexagonController& current) {
  const int width = static_cast<int>(cells.size());
  const int height = width > 0 ? static_cast<int>(cells.front().size()) : 0;
  std::vector<HexagonController*> near;
  for (const Coords n : HexNeighbours::Of(current.i, current.j)) {
    if (!HexNeighbours::InGrid(n, width, height)) continue;
    HexagonController* cell = cells[static_cast<std::size_t>(n.i)][static_cast<std::size_t>(n.j)];
    if (cell && cell->CellValue() == current.CellValue()) near.push_back(cell);
  }
  return near;
}

void MergeTree::Link(const Grid<HexagonController*>& cells, HexagonController& current, const HexagonController* root) {
  CellMergeAnimation* self = current.mergeAnimation();
  if (!self) return;
  std::vector<HexagonController*> linked;
  for (HexagonController* near : NearCells(cells, current)) {
    CellMergeAnimation* other = near->mergeAnimation();
    if (!other || near == root || other == self->mergeToCell || other->mergeToCell) continue;
    self->prevCells.push_back(other);
    other->mergeToCell = self;
    linked.push_back(near);
  }
  for (HexagonController* child : linked) Link(cells, *child, root);
}

}  // namespace Zellory
