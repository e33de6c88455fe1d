/*
 * Gives each cell of an equal-valued group a parent to fly into, spreading outward from the
 * receiving cell. Link claims the unparented equal neighbours of a cell, then repeats for each of
 * them. The links live in the cells' merge animations, so mergeToCell must be null across the
 * group before the first call.
 */
#include "board/MergeTree.h"

#include <array>

#include "board/CellMergeAnimation.h"
#include "board/HexagonController.h"
#include "board/model/HexNeighbours.h"

namespace Zellory {

void MergeTree::Link(const Grid<HexagonController*>& cells, HexagonController& current, const HexagonController* root) {
  CellMergeAnimation* self = current.mergeAnimation();
  if (!self) return;
  const int width = static_cast<int>(cells.size());
  const int height = width > 0 ? static_cast<int>(cells.front().size()) : 0;
  std::array<HexagonController*, 6> linked{};
  std::size_t count = 0;
  for (const Coords n : HexNeighbours::Of(current.i, current.j)) {
    if (!HexNeighbours::InGrid(n, width, height)) continue;
    HexagonController* near = cells[static_cast<std::size_t>(n.i)][static_cast<std::size_t>(n.j)];
    // The root has no parent, so the mergeToCell test below would let it be claimed; it is
    // excluded by identity.
    if (!near || near->CellValue() != current.CellValue() || near == root) continue;
    CellMergeAnimation* other = near->mergeAnimation();
    if (!other || other == self->mergeToCell || other->mergeToCell) continue;
    self->prevCells.push_back(other);
    other->mergeToCell = self;
    linked[count++] = near;
  }
  // Recursing only after all neighbours are claimed keeps paths short: if A and B both touch the
  // root and each other, both fly to the root, not B into A. A cell is claimed once, so the
  // recursion ends.
  for (std::size_t k = 0; k < count; ++k) Link(cells, *linked[k], root);
}

}  // namespace Zellory
