/*
 * Copies the numbers on the board and in the queue when it is built, and on Execute hands them
 * back to the GameController, board first.
 */
#include "actions/UndoTurnCommand.h"

#include "board/GameController.h"
#include "board/HexagonController.h"

namespace Zellory {

UndoTurnCommand::UndoTurnCommand(const Grid<HexagonController*>& cellsField,
                                 const std::deque<HexagonController*>& nextField) {
  currentCellsValues.reserve(cellsField.size());
  for (const auto& column : cellsField) {
    std::vector<int>& values = currentCellsValues.emplace_back();
    values.reserve(column.size());
    // An empty place is stored as 0, so positions in the column are kept: 2, empty, 1 becomes 2,
    // 0, 1.
    for (const HexagonController* cell : column) values.push_back(cell ? cell->CellValue() : 0);
  }
  nextCellsValues.reserve(nextField.size());
  for (const HexagonController* cell : nextField) nextCellsValues.push_back(cell ? cell->CellValue() : 0);
}

void UndoTurnCommand::Execute() {
  GameController* game = GameController::instance;
  if (!game) return;
  game->UndoField(currentCellsValues);
  game->UndoNextField(nextCellsValues);
}

}  // namespace Zellory
