/*
 * Builds the row of hexagons that shows the queued piece. Queue optionally resets the holder,
 * tells the game how many hexagons there are, then takes each from the pool through SetUpNextCell
 * and gives it its value. The returned queue keeps the order of the values.
 */
#include "board/PieceDealer.h"

#include "board/GameController.h"
#include "board/GenerateField.h"
#include "board/HexagonController.h"
#include "platform/core/SceneObject.h"

namespace Zellory {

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
  // Turned off as a tap target here, since a pooled hexagon may have been tappable on the board.
  hex->InPiece();
  o.transform().anchoredPosition(game.generator->NextCellPosition(xPos, 0, count).xy());
  return hex;
}

std::deque<HexagonController*> PieceDealer::Queue(const std::vector<int>& values, bool newDeal) {
  if (newDeal) ResetNextFieldHolder();
  const int n = static_cast<int>(values.size());
  game.ActiveRotate(n);
  std::deque<HexagonController*> queue;
  for (int k = 0; k < n; ++k) {
    HexagonController* hex = SetUpNextCell(k, n);
    // A hexagon the pool cannot supply is skipped, so the queue can be shorter than the values
    // while the others keep their places.
    if (!hex) continue;
    if (newDeal) hex->transform().localScale(engine::Vec3::One());
    hex->CellValue(values[static_cast<std::size_t>(k)]);
    queue.push_back(hex);
  }
  return queue;
}

}  // namespace Zellory
