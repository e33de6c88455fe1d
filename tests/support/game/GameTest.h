#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "../EngineFixture.h"
#include "GameWorld.h"
#include "board/BoardMerger.h"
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

  // Lands a cell on every free position of the board, valued so that no two fills touch with one
  // value (a three-colouring above the small values of play), and drops the playback: nothing
  // merges and no lost game is told.
  static void FillBoard(GameController& board) {
    for (int i = 0; i < board.width(); ++i)
      for (int j = 0; j < board.height(); ++j) {
        if (!board.IsWithinBoard(i, j) || board.IsOccupied(i, j)) continue;
        board.QueuePiece({5 + ((i - (j + (j & 1)) / 2 - j) % 3 + 3) % 3});
        HexagonController* hex = board.nextCells().front();
        hex->matchButton = board.TileAt(i, j);
        board.LandPiece({hex});
        board.playback().Abandon();
      }
  }

  std::filesystem::path folder;
  std::unique_ptr<GameWorld> gameWorld;

 private:
  std::string tag_;
};

}  // namespace Zellory
