/*
 * Deals the queued piece using the board controller's state. GenerateNextField resets the holder,
 * lets PieceDeal choose a count from the board's values, draws that many values and places pooled
 * hexagons in the holder, left in queue order for the caller.
 */
#include "board/PieceDealer.h"

#include "board/GameController.h"
#include "board/GenerateField.h"
#include "board/HexagonController.h"
#include "board/Probabilities.h"
#include "board/model/PieceDeal.h"
#include "board/model/UnlockedValues.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"

namespace Zellory {

void PieceDealer::ChoiceMaxValue(int val) {
  UnlockedValues::Choose(val, game.values, game.probabilities, game.availableValues_, game.availableProbabilities_);
}

int PieceDealer::FindMaxNextCell() const {
  // Refilled on each call, since the board may have changed since the last deal; the grid is
  // mutable so that this const method can reuse it.
  game.Values(board);
  return PieceDeal::MaxNextCell(board);
}

void PieceDealer::ResetNextFieldHolder() {
  if (!game.nextFieldHolder) return;
  // The hexagons are children of this holder, so a turn or scale left on it would carry over to
  // the next piece.
  engine::Transform& t = game.nextFieldHolder->transform();
  t.localScale(game.nextCellScale);
  t.localEulerAngles({});
}

HexagonController* PieceDealer::SetUpNextCell(int xPos, int count) {
  HexagonController* hex = game.PasteFromPool();
  if (!hex) return nullptr;
  engine::SceneObject& o = hex->gameObject();
  if (game.nextFieldHolder) o.SetParent(game.nextFieldHolder, false);
  hex->InPiece();
  // Set after the parent, as an anchored position is relative to it.
  o.transform().anchoredPosition(game.generator->NextCellPosition(xPos, 0, count).xy());
  return hex;
}

std::deque<HexagonController*> PieceDealer::GenerateNextField(const std::vector<int>& availableVal,
                                                              const std::vector<float>& availableProb) {
  ResetNextFieldHolder();
  game.Values(board);
  const int n = PieceDeal::Count(board, engine::Random::Rules());
  std::vector<int> vals;
  if (availableVal.empty() || availableProb.empty()) {
    // No value unlocked yet (the value table was never chosen): deal the smallest value.
    engine::Log::Warning("No values are unlocked for new pieces; dealing the smallest value");
    // With n = 2 and a table starting at 1 this gives {1, 1}; an empty table also falls back to 1.
    vals.assign(static_cast<std::size_t>(n), game.values.empty() ? 1 : game.values.front());
  } else {
    vals = Probabilities::GetRandomValues(availableVal, availableProb, n);
  }
  game.ActiveRotate(n);
  std::deque<HexagonController*> queue;
  for (int k = 0; k < n; ++k) {
    HexagonController* hex = SetUpNextCell(k, n);
    // A hexagon that could not be had is skipped, so the queue may be shorter than n; the others
    // keep the places and values of their own k.
    if (!hex) continue;
    hex->transform().localScale(engine::Vec3::One());
    hex->CellValue(vals[static_cast<std::size_t>(k)]);
    queue.push_back(hex);
  }
  return queue;
}

}  // namespace Zellory
