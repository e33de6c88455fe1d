/*
 * Copies cells and the queued piece between the save and the board's record, and brings the cell
 * objects in line with a grid by comparing them position by position, so cells that already match
 * are left as they are.
 */
#include "board/BoardRecord.h"

#include <algorithm>

#include "board/GameController.h"
#include "board/HexagonController.h"
#include "board/model/BoardValues.h"
#include "data/SaveProgress.h"

namespace Zellory {

Board::Record BoardRecord::Of(const SaveProgress& saved) {
  Board::Record record;
  for (const CellProperties& c : saved.cells) record.cells.push_back({c.i, c.j, c.value});
  record.next = saved.nextCells;
  return record;
}

void BoardRecord::Store(const Board::Record& board, SaveProgress& saved) {
  saved.cells.clear();
  for (const Board::Cell& c : board.cells) saved.cells.emplace_back(c.i, c.j, c.v);
  saved.nextCells = board.next;
}

void BoardRecord::Mirror(GameController& game, const Grid<int>& cellsValues) {
  for (int i = 0; i < game.width(); ++i)
    for (int j = 0; j < game.height(); ++j) {
      // Anything below empty, such as the -1 of a place off the board, counts as empty: a cell
      // there is removed and none is added.
      const int v = std::max(BoardValues::At(cellsValues, {i, j}), BoardValues::empty);
      HexagonController* cell = game.CellAt(i, j);
      if (cell && v != BoardValues::empty) {
        if (cell->CellValue() != v) cell->CellValue(v);
      } else if (cell) {
        game.PasteToPool(game.TakeCell(i, j));
        game.TransparentBackCell(i, j, 255);
      } else if (v != BoardValues::empty && game.IsWithinBoard(i, j)) {
        HexagonController* hex = game.PasteFromPool();
        // When the pool gives no cell, the position stays bare and the rest are still filled.
        if (!hex) continue;
        hex->CellValue(v);
        // A restored cell stands on its tile like any other, so nothing can be dropped onto it.
        game.PutCell(*hex, i, j, true);
      }
    }
}

}  // namespace Zellory
