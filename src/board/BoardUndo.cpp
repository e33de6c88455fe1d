/*
 * Keeps the turns that can be taken back as a stack of commands. AddCommandHandle pushes one built
 * from the cells and the queue, and UndoLastTurn runs and drops the newest. UndoField and
 * UndoNextField write given values back to the board and the queue.
 */
#include "board/BoardUndo.h"

#include <memory>

#include "actions/UndoTurnCommand.h"
#include "board/BoardSound.h"
#include "board/GameController.h"
#include "board/GenerateField.h"
#include "board/HexagonController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Zellory {

void BoardUndo::AddCommandHandle() {
  game.commands_.push(std::make_unique<UndoTurnCommand>(game.cells_, game.nextCells_));
  if (game.undoBooster) game.undoBooster->interactable = true;
}

bool BoardUndo::UndoLastTurn() {
  if (game.commands_.empty()) return false;
  // Moved off the stack before it runs, so the command stays alive here whatever Execute does to
  // the stack.
  std::unique_ptr<Command> command = std::move(game.commands_.top());
  game.commands_.pop();
  command->Execute();
  if (game.undoBooster) game.undoBooster->interactable = !game.commands_.empty();
  return true;
}

void BoardUndo::UndoField(const Grid<int>& cellsValues) {
  PlayBoardSound(game.undoTurn);
  for (int i = 0; i < game.width_; ++i)
    for (int j = 0; j < game.height_; ++j) {
      const std::size_t ci = static_cast<std::size_t>(i);
      const std::size_t cj = static_cast<std::size_t>(j);
      // A position the saved grid does not cover counts as empty.
      const int v = ci < cellsValues.size() && cj < cellsValues[ci].size() ? cellsValues[ci][cj] : 0;
      HexagonController* cell = game.cells_[ci][cj];
      if (cell && v != 0) {
        cell->CellValue(v);
      } else if (cell) {
        game.PasteToPool(cell);
        game.cells_[ci][cj] = nullptr;
        game.TransparentBackCell(i, j, 255);
        --game.cellsOnField_;
      } else if (v != 0 && game.IsWithinBoard(i, j)) {
        HexagonController* hex = game.PasteFromPool();
        if (!hex) continue;
        hex->CellValue(v);
        // A restored cell stands on its tile like any other, so nothing can be dropped onto it.
        game.PutCell(*hex, i, j, true);
      }
    }
}

void BoardUndo::UndoNextField(const std::vector<int>& cellValues) {
  for (HexagonController* hex : game.nextCells_) game.PasteToPool(hex);
  game.nextCells_.clear();
  game.QueuePiece(cellValues);
}

}  // namespace Zellory
