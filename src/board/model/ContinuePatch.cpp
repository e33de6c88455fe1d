/*
 * Picks the patch centre in two passes: random draws that accept only an occupied inner centre,
 * then a scan that ranks every position. Nothing is chosen only when the grid has no position at
 * all.
 */
#include "board/model/ContinuePatch.h"

#include <vector>

#include "board/model/BoardRules.h"
#include "board/model/BoardValues.h"
#include "board/model/HexNeighbours.h"

namespace Zellory {

bool ContinuePatch::IsInnerCentre(const Grid<int>& values, Coords centre) {
  const int width = BoardValues::Width(values);
  const int height = BoardValues::Height(values);
  if (centre.i < 1 || centre.i > width - 2 || centre.j < 1 || centre.j > height - 2) return false;
  if (!BoardValues::IsPosition(values, centre)) return false;
  for (const Coords n : HexNeighbours::Of(centre.i, centre.j))
    if (!BoardValues::IsPosition(values, n)) return false;
  return true;
}

int ContinuePatch::CellsAround(const Grid<int>& values, Coords centre) {
  std::vector<Coords> patch;
  BoardRules::BlastPatch(values, centre, patch);
  int count = 0;
  for (const Coords at : patch) count += BoardValues::IsOccupied(values, at);
  return count;
}

std::optional<Coords> ContinuePatch::Choose(const Grid<int>& values, const Draw& draw) {
  const int width = BoardValues::Width(values);
  const int height = BoardValues::Height(values);
  if (width >= 3 && height >= 3)
    for (int k = 0; k < randomTries; ++k) {
      // The upper bound is exclusive, so a width of 5 draws columns 1 to 3. Below 3 the range
      // would be empty, hence the size check.
      const Coords c{draw(1, width - 1), draw(1, height - 1)};
      if (BoardValues::IsOccupied(values, c) && IsInnerCentre(values, c)) return c;
    }
  // Best of every centre: an occupied inner one, else any inner one, else any board position.
  std::optional<Coords> best;
  int bestRank = -1;
  for (int i = 0; i < width; ++i)
    for (int j = 0; j < height; ++j) {
      const Coords c{i, j};
      if (!BoardValues::IsPosition(values, c)) continue;
      const int tier = IsInnerCentre(values, c) ? (BoardValues::IsOccupied(values, c) ? 2 : 1) : 0;
      // A patch has at most 7 cells, so the tier always outweighs the count: an occupied inner
      // centre alone ranks 201, an empty one with six cells around it 106.
      const int rank = tier * 100 + CellsAround(values, c);
      // On equal ranks the first position in column order stays.
      if (rank > bestRank) {
        bestRank = rank;
        best = c;
      }
    }
  return best;
}

}  // namespace Zellory
