#include "board/BoardRecord.h"

#include <vector>

#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/GenerateField.h"
#include "board/HexagonController.h"
#include "board/Pool.h"
#include "data/GameData.h"
#include "data/SavedFileCheck.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Zellory {

namespace {

std::string Where(int i, int j) { return "(" + std::to_string(i) + ", " + std::to_string(j) + ")"; }

}  // namespace

void BoardRecord::SaveGameProgress(const std::string& key) {
  game.FinishCountUps();
  SaveProgress& record = GameData::gameProperties[key];
  record.score = GameData::Score();
  record.topScore = GameData::TopScore();
  record.cells.clear();
  record.nextCells.clear();
  for (int i = 0; i < game.width_; ++i)
    for (int j = 0; j < game.height_; ++j)
      if (const HexagonController* cell = game.CellAt(i, j))
        record.cells.emplace_back(cell->i, cell->j, cell->CellValue());
  for (const HexagonController* hex : game.nextCells_) record.nextCells.push_back(hex->CellValue());
  for (const BoosterTable::Row& row : BoosterTable::rows) record.*row.savedLevel = GameData::BonusLevel(row.item);
}

void BoardRecord::RestoreCells(const SaveProgress& record) {
  for (const CellProperties& saved : record.cells) {
    const int i = saved.i;
    const int j = saved.j;
    if (i < 0 || j < 0 || i >= game.width_ || j >= game.height_) {
      SavedFileCheck::Dropped("cell at " + Where(i, j) + " lies outside the board");
      continue;
    }
    if (saved.value < 1 || saved.value > game.maxValue) {
      SavedFileCheck::Dropped("cell at " + Where(i, j) + " holds value " + std::to_string(saved.value) +
                              ", outside 1.." + std::to_string(game.maxValue));
      continue;
    }
    if (!game.IsWithinBoard(i, j)) {
      SavedFileCheck::Dropped("cell at " + Where(i, j) + " is not a board position");
      continue;
    }
    if (game.IsOccupied(i, j)) {
      SavedFileCheck::Dropped("cell at " + Where(i, j) + " repeats a position already restored");
      continue;
    }
    HexagonController* hex = game.PasteFromPool();
    if (!hex) return;
    hex->CellValue(saved.value);
    game.PutCell(*hex, i, j, true);
  }
}

void BoardRecord::InGameContinue(const std::string& key) {
  if (!game.backField_.empty()) game.Exit();
  game.cellsOnField_ = 0;
  game.SetUpField();
  const auto found = GameData::gameProperties.find(key);
  const SaveProgress record = found != GameData::gameProperties.end() ? found->second : SaveProgress{};
  std::vector<int> next;
  for (const int value : record.nextCells) {
    if (value >= 1 && value <= game.maxValue)
      next.push_back(value);
    else
      SavedFileCheck::Dropped("next piece holds value " + std::to_string(value));
  }
  if (!record.cells.empty() && !next.empty()) {
    RestoreCells(record);
    game.ResetNextFieldHolder();
    game.QueuePiece(next);
  } else {
    GameData::ResetOnStart();
    game.nextCells_ = game.GenerateNextField(game.availableValues_, game.availableProbabilities_);
    for (HexagonController* hex : game.nextCells_) hex->gameObject().SetActive(false);
    game.SpawnCells();
  }
  GameData::TopScore(record.topScore);
  GameData::Score(record.score);
  for (const BoosterTable::Row& row : BoosterTable::rows) GameData::BonusLevel(row.item, record.*row.savedLevel);
  GameData::onTopScoresChanged.Raise();
  if (game.fieldCells_ > 0 && game.cellsOnField_ == game.fieldCells_) game.GameOverIfFull();
}

void BoardRecord::Exit() {
  for (int i = 0; i < game.width_; ++i)
    for (int j = 0; j < game.height_; ++j) {
      if (HexagonController* cell = game.CellAt(i, j)) {
        game.PasteToPool(cell);
        game.TransparentBackCell(i, j, 255);
        game.cells_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = nullptr;
      }
      if (ButtonController* tile = game.TileAt(i, j)) {
        if (tile->button) tile->button->interactable = true;
        tile->gameObject().SetActive(false);
        Pool::field.push_back(tile);
      }
    }
  for (HexagonController* hex : game.nextCells_) game.PasteToPool(hex);
  for (HexagonController* hex : game.cellsToSpawn_) game.PasteToPool(hex);
  game.cellsToSpawn_.clear();
  game.nextCells_.clear();
  game.commands_ = {};
  game.cellsOnField_ = 0;
  game.cells_.clear();
  game.backField_.clear();
  game.width_ = game.height_ = 0;
}

}  // namespace Zellory
