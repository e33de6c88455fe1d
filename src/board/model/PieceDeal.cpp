/*
 * Reads plain board values and takes its randomness from the caller's stream, so equal boards and
 * equal streams give equal deals.
 */
#include "board/model/PieceDeal.h"

#include "board/model/BoardValues.h"
#include "board/model/HexNeighbours.h"

namespace Zellory {

namespace {

bool IsFree(const Grid<int>& values, Coords at) { return BoardValues::At(values, at) == BoardValues::empty; }

}  // namespace

int PieceDeal::MaxNextCell(const Grid<int>& values) {
  int result = 0;
  for (int i = 0; i < BoardValues::Width(values); ++i)
    for (int j = 0; j < BoardValues::Height(values); ++j) {
      if (!IsFree(values, {i, j})) continue;
      // Neighbours off the grid are asked about too, so BoardValues::At must not report them as
      // empty.
      for (const Coords n : HexNeighbours::Of(i, j))
        if (IsFree(values, n)) return 2;
      result = 1;
    }
  return result;
}

int PieceDeal::Count(const Grid<int>& values, engine::RandomStream& random) {
  const int largest = MaxNextCell(values);
  // The upper bound is exclusive: Range(1, 3) gives 1 or 2. With no free pair nothing is drawn.
  return largest >= 2 ? random.Range(1, largest + 1) : 1;
}

std::optional<Coords> PieceDeal::DropPosition(const Grid<int>& values, engine::RandomStream& random) {
  // Without a free position the loop below would never end.
  if (BoardValues::FreeCount(values) == 0) return std::nullopt;
  const int width = BoardValues::Width(values);
  const int height = BoardValues::Height(values);
  for (;;) {
    const Coords at{random.Range(0, width), random.Range(0, height)};
    if (IsFree(values, at)) return at;
  }
}

}  // namespace Zellory
