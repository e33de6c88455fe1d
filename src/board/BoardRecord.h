#pragma once
#include "board/model/Board.h"
#include "board/model/Grid.h"

namespace Zellory {

class GameController;
class SaveProgress;

// Moves a game between the board model, the cells that show it and its saved record.
class BoardRecord {
 public:
  BoardRecord() = delete;

  static Board::Record Of(const SaveProgress& saved);
  // The board's cells and piece into `saved`; its other fields stay.
  static void Store(const Board::Record& board, SaveProgress& saved);
  // Makes the cells show `cellsValues`: cells change value, leave or come, each on its own tile.
  static void Mirror(GameController& game, const Grid<int>& cellsValues);
};

}  // namespace Zellory
