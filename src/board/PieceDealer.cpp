#include "board/PieceDealer.h"

#include <algorithm>

#include "board/GameController.h"
#include "board/GenerateField.h"
#include "board/HexNeighbours.h"
#include "board/HexagonController.h"
#include "board/Probabilities.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"

namespace Zellory {

void PieceDealer::ChoiceMaxValue(int val) {
  if (val < 0) return;
  const std::size_t n = static_cast<std::size_t>(val);
  const auto first = [n](const auto& all) { return static_cast<std::ptrdiff_t>(std::min(n, all.size())); };
  game.availableValues_.assign(game.values.begin(), game.values.begin() + first(game.values));
  game.availableProbabilities_.assign(game.probabilities.begin(), game.probabilities.begin() + first(game.probabilities));
}

int PieceDealer::FindMaxNextCell() const {
  int result = 0;
  for (int i = 0; i < game.width_; ++i)
    for (int j = 0; j < game.height_; ++j) {
      if (!game.IsWithinBoard(i, j) || game.IsOccupied(i, j)) continue;
      for (const Coords n : HexNeighbours::Of(i, j))
        if (game.IsWithinBoard(n.i, n.j) && !game.IsOccupied(n.i, n.j)) return 2;
      result = 1;
    }
  return result;
}

void PieceDealer::ResetNextFieldHolder() {
  if (!game.nextFieldHolder) return;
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
  o.transform().anchoredPosition(game.generator->NextCellPosition(xPos, 0, count).xy());
  return hex;
}

std::deque<HexagonController*> PieceDealer::GenerateNextField(const std::vector<int>& availableVal,
                                                              const std::vector<float>& availableProb) {
  ResetNextFieldHolder();
  const int largest = FindMaxNextCell();
  const int n = largest >= 2 ? engine::Random::Range(1, largest + 1) : 1;
  std::vector<int> vals;
  if (availableVal.empty() || availableProb.empty()) {
    // No value unlocked yet (the value table was never chosen): deal the smallest value.
    engine::Log::Warning("No values are unlocked for new pieces; dealing the smallest value");
    vals.assign(static_cast<std::size_t>(n), game.values.empty() ? 1 : game.values.front());
  } else {
    vals = Probabilities::GetRandomValues(availableVal, availableProb, n);
  }
  game.ActiveRotate(n);
  std::deque<HexagonController*> queue;
  for (int k = 0; k < n; ++k) {
    HexagonController* hex = SetUpNextCell(k, n);
    if (!hex) continue;
    hex->transform().localScale(engine::Vec3::One());
    hex->CellValue(vals[static_cast<std::size_t>(k)]);
    queue.push_back(hex);
  }
  return queue;
}

}  // namespace Zellory
