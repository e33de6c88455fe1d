#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "../EngineFixture.h"
#include "GameWorld.h"
#include "board/GameController.h"
#include "board/HexagonController.h"

namespace Zellory {

// A fresh engine on a fresh game world (preferences, player data, records, data folder) per test.
class GameTest : public EngineTest {
 protected:
  explicit GameTest(std::string tag) : tag_(std::move(tag)) {}

  void SetUp() override {
    gameWorld = std::make_unique<GameWorld>(tag_);
    folder = gameWorld->folder();
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    gameWorld.reset();
  }

  // Stands a cell on every free position of the board, without testing for merges.
  static void FillBoard(GameController& board) {
    for (int i = 0; i < board.width(); ++i)
      for (int j = 0; j < board.height(); ++j) {
        if (!board.IsWithinBoard(i, j) || board.IsOccupied(i, j)) continue;
        HexagonController* hex = board.PasteFromPool();
        if (!hex) return;
        hex->CellValue(1 + (i + 2 * j) % 5);
        board.PutCell(*hex, i, j, true);
      }
  }

  std::filesystem::path folder;
  std::unique_ptr<GameWorld> gameWorld;

 private:
  std::string tag_;
};

}  // namespace Zellory
