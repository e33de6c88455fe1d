#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "board/model/ContinuePatch.h"
#include "board/model/HexNeighbours.h"

namespace Zellory {
namespace {

class RecordTest : public BoardTest {};

TEST_F(RecordTest, SnapshotAndRestoreKeepTheBoard) {
  Start(Full(3, 4), {{2, 3, 5}, {0, 1, 2}, {1, 2, 7}}, {1, 2});
  GameData::Score(120);
  game->SaveGameProgress("Hexagon");
  const SaveProgress saved = GameData::gameProperties["Hexagon"];
  EXPECT_EQ(saved.cells, (std::vector<CellProperties>{{0, 1, 2}, {1, 2, 7}, {2, 3, 5}}));  // column by column
  EXPECT_EQ(saved.nextCells, (std::vector<int>{1, 2}));
  EXPECT_EQ(saved.score, 120);
  EXPECT_EQ(saved.topScore, 120);

  game->Exit();
  EXPECT_EQ(game->cellsOnField(), 0);
  EXPECT_TRUE(game->nextCells().empty());
  GameData::Score(0);
  game->InGameContinue("Hexagon");
  EXPECT_EQ(ValueAt(0, 1), 2);
  EXPECT_EQ(ValueAt(1, 2), 7);
  EXPECT_EQ(ValueAt(2, 3), 5);
  EXPECT_EQ(game->cellsOnField(), 3);
  EXPECT_FALSE(game->TileAt(1, 2)->hitArea->enabled());
  ASSERT_EQ(game->nextCells().size(), 2u);
  EXPECT_EQ(game->nextCells()[1]->CellValue(), 2);
  EXPECT_EQ(GameData::Score(), 120);
}

// Saved data may be bad: cells off the board, of impossible values or on a position already taken are
// skipped with a log line, and the rest of the board comes back.
TEST_F(RecordTest, RestoreSkipsUnsoundCells) {
  Start("111\n101\n111", {{1, 1, 3}, {0, 0, 0}, {0, 1, 8}, {5, 0, 2}, {-1, 2, 2}, {2, 2, 4}, {2, 2, 6}, {0, 2, 1}},
        {8, 1});
  EXPECT_EQ(game->cellsOnField(), 2);
  ASSERT_EQ(game->nextCells().size(), 1u);  // the queued piece holds no value above the top one
  EXPECT_EQ(game->nextCells().front()->CellValue(), 1);
  EXPECT_EQ(ValueAt(2, 2), 4);
  EXPECT_EQ(ValueAt(0, 2), 1);
  EXPECT_FALSE(game->IsOccupied(1, 1));
  for (const char* why :
       {"outside 1..7", "not a board position", "repeats a position", "outside the board", "next piece holds value 8"})
    EXPECT_TRUE(Logged(why)) << why;
}

TEST_F(RecordTest, RestoredFullBoardIsLost) {
  Start("11\n11", {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {1, 1, 4}});
  EXPECT_TRUE(GameOverCalled());
}

TEST_F(RecordTest, RecordWithoutQueueStartsAFreshGameWithItsScore) {
  UseBoard(Full(4, 4));
  SaveProgress& record = GameData::gameProperties["Hexagon"];
  record.cells = {{0, 0, 3}};
  record.score = 77;
  game->InGameContinue("Hexagon");
  Settle();
  EXPECT_EQ(GameData::Score(), 77);
  EXPECT_FALSE(game->IsOccupied(0, 0) && ValueAt(0, 0) == 3);
  EXPECT_GE(game->cellsOnField(), 1);
  EXPECT_FALSE(game->nextCells().empty());
}

TEST_F(RecordTest, ContinueBlastsAnInnerPatchOfSeven) {
  std::vector<Cell> cells;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 6; ++j) cells.push_back({i, j, 1 + (i + 2 * j) % 5});
  Start(Full(5, 6), cells, {1, 2});
  game->SecondChance();
  Settle();
  EXPECT_EQ(game->cellsOnField(), 30 - 7);
  std::vector<Coords> empty;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 6; ++j)
      if (!game->IsOccupied(i, j)) empty.push_back({i, j});
  ASSERT_EQ(empty.size(), 7u);
  bool foundCentre = false;
  for (const Coords c : empty) {
    if (!ContinuePatch::IsInnerCentre(game->Values(), c)) continue;
    int around = 0;
    for (const Coords n : HexNeighbours::Of(c.i, c.j)) around += !game->IsOccupied(n.i, n.j);
    foundCentre = foundCentre || around == 6;
  }
  EXPECT_TRUE(foundCentre);
  EXPECT_TRUE(game->commandCount() == 0);
  EXPECT_FALSE(game->nextCells().empty());
}

// With no occupied centre that has six board neighbours, the patch falls back to one that frees room.
TEST_F(RecordTest, ContinueWithoutAnOccupiedInnerCentreStillFreesRoom) {
  // The inner centres (1, 1), (2, 1) and (3, 1) are empty, every other position holds a cell.
  std::vector<Cell> cells;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j)
      if (j != 1 || i == 0 || i == 4) cells.push_back({i, j, 1 + (i + 2 * j) % 5});
  Start(Full(5, 3), cells);
  const int before = game->cellsOnField();
  game->SecondChance();
  EXPECT_LT(game->cellsOnField(), before);

  // A thin board has no inner centre at all.
  game->Exit();
  Start("1111\n1111", {{0, 0, 1}, {0, 1, 2}, {1, 1, 3}, {1, 2, 4}, {0, 3, 5}});
  game->SecondChance();
  EXPECT_LT(game->cellsOnField(), 5);
}

}  // namespace
}  // namespace Zellory
