/*
 * Picks the centre of the patch that is blasted when a lost game continues. Choose first draws
 * random centres and takes the first occupied one whose neighbours are all on the board; if the
 * tries run out, it ranks the whole board.
 */
#include "board/ContinuePatch.h"

#include "board/BoardBlast.h"
#include "board/GameController.h"
#include "board/HexNeighbours.h"
#include "platform/device/Random.h"

namespace Zellory {

bool ContinuePatch::IsInnerCentre(const GameController& game, Coords centre) {
  if (centre.i < 1 || centre.i > game.width - 2 || centre.j < 1 || centre.j > game.height - 2) return false;
  if (!game.IsWithinBoard(centre.i, centre.j)) return false;
  for (const Coords n : HexNeighbours::Of(centre.i, centre.j))
    if (!game.IsWithinBoard(n.i, n.j)) return false;
  return true;
}

int ContinuePatch::CellsAround(const GameController& game, Coords centre) {
  int count = 0;
  for (const Coords at : BoardBlast::Patch(game, centre)) count += game.IsOccupied(at.i, at.j);
  return count;
}

std::optional<Coords> ContinuePatch::Choose(const GameController& game) {
  // An inner centre lies between 1 and size - 2, so a side shorter than 3 has none.
  if (game.width >= 3 && game.height >= 3)
    for (int k = 0; k < randomTries; ++k) {
      const Coords c{engine::Random::Range(1, game.width - 1), engine::Random::Range(1, game.height - 1)};
      if (game.IsOccupied(c.i, c.j) && IsInnerCentre(game, c)) return c;
    }
  // Best of every centre: an occupied inner one, else any inner one, else any board position.
  std::optional<Coords> best;
  int bestRank = -1;
  for (int i = 0; i < game.width; ++i)
    for (int j = 0; j < game.height; ++j) {
      const Coords c{i, j};
      if (!game.IsWithinBoard(i, j)) continue;
      const int tier = IsInnerCentre(game, c) ? (game.IsOccupied(i, j) ? 2 : 1) : 0;
      // The tier outweighs the count: an occupied inner centre with 3 cells ranks 203, an empty
      // inner one with 6 ranks 106.
      const int rank = tier * 100 + CellsAround(game, c);
      // On a tie the earlier position stays.
      if (rank > bestRank) {
        bestRank = rank;
        best = c;
      }
    }
  return best;
}

}  // namespace Zellory
