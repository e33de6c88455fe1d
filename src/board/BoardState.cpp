/*
 * Gathers the running game into one JSON object, taking the board from the current GameController
 * and the player's numbers from GameData. Without a game the same keys are present, with empty
 * arrays, zeros and false, so a reader need not test for them.
 */
#include "board/BoardState.h"

#include "board/GameController.h"
#include "board/HexagonController.h"
#include "data/GameData.h"

namespace Zellory {

nlohmann::json BoardState::ToJson() {
  nlohmann::json state = nlohmann::json::object();
  const GameController* game = GameController::instance;
  nlohmann::json grid = nlohmann::json::array();
  nlohmann::json queue = nlohmann::json::array();
  // What the cells standing on the board show (0 for none), beside what the board holds.
  nlohmann::json shown = nlohmann::json::array();
  if (game) {
    for (const std::vector<int>& column : game->Values()) grid.push_back(column);
    for (int i = 0; i < game->width(); ++i) {
      nlohmann::json column = nlohmann::json::array();
      for (int j = 0; j < game->height(); ++j) {
        const HexagonController* cell = game->CellAt(i, j);
        // Built in columns like the grid, so shown[i][j] can be compared with grid[i][j]. A place
        // without a cell gives 0 here even where the grid has -1.
        column.push_back(cell ? cell->CellValue() : 0);
      }
      shown.push_back(std::move(column));
    }
    for (const HexagonController* hex : game->nextCells()) queue.push_back(hex->CellValue());
  }
  state["width"] = game ? game->width() : 0;
  state["height"] = game ? game->height() : 0;
  state["grid"] = std::move(grid);
  state["shown"] = std::move(shown);
  state["queue"] = std::move(queue);
  state["cellsOnField"] = game ? game->cellsOnField() : 0;
  state["fieldCells"] = game ? game->fieldCells() : 0;
  state["isCombining"] = game ? game->isCombiningCell() : false;
  state["Score"] = GameData::Score();
  state["TopScore"] = GameData::TopScore();
  state["coins"] = GameData::coins();
  state["MaxCellValue"] = GameData::MaxCellValue();
  state["ComboCounter"] = GameData::ComboCounter();
  return state;
}

}  // namespace Zellory
