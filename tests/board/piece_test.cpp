/*
 * Checks how pieces are dealt and how a hexagon shows its value, first on the weighted draw alone
 * and then through a running game on small boards. Start sets up a layout with given cells and,
 * where passed, a queue; ResetNextCell then deals a new piece, which the tests read back from
 * nextCells. Since dealing draws at random, they repeat it and check limits or shares instead of
 * one exact piece. Where a flow has to play out first, Settle comes before the checks.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "actions/QueueCellController.h"
#include "board/model/Probabilities.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zellory {
namespace {

class PieceTest : public BoardTest {
 protected:
  QueueCellController& Queue() const { return *game->nextFieldHolder->GetComponent<QueueCellController>(); }
};

TEST(ProbabilitiesTest, WeightsAreRelative) {
  engine::RandomStream random(5);
  const std::vector<int> values{1, 2};
  int ones = 0;
  constexpr int draws = 4000;
  for (const int v : Probabilities::GetRandomValues(values, {1, 3}, draws, random)) {
    ASSERT_TRUE(v == 1 || v == 2);
    ones += v == 1;
  }
  // The expected share of ones is 1 / (1 + 3) = 0.25. Over 4000 draws its standard deviation is
  // about 0.007, so a margin of 0.03 allows for more than four of them.
  EXPECT_NEAR(ones / double(draws), 0.25, 0.03);
  // A weight of zero rules a value out, which leaves 6 as the one possible result.
  EXPECT_EQ(Probabilities::GetRandomValue(std::vector<int>{4, 5, 6}, {0, 0, 1}, random), 6);
}

// The board's unlocked values reach the game data; a restored 5 unlocks one step only.
TEST_F(PieceTest, ValueSetUnlocksOneStepAndShowsItsFace) {
  GameData::MaxCellValue(2);
  Start(Full(3, 3), {{0, 0, 5}});
  // The limit was set to 2 before the start, and the restored 5 lies above it, so it rises to 3
  // and not to 5.
  EXPECT_EQ(GameData::MaxCellValue(), 3);
  EXPECT_EQ(game->availableValues(), (std::vector<int>{1, 2, 3}));
  HexagonController& cell = *game->CellAt(0, 0);
  // The label is two to the power of the value: 5 reads 32, 7 reads 128 and 1 reads 2. The
  // sprite's index is the value less one.
  EXPECT_EQ(cell.cellText->text(), "32");
  cell.CellValue(7);
  EXPECT_EQ(cell.cellText->text(), "128");
  EXPECT_EQ(cell.cellText->color(), cell.textColors[1]);
  EXPECT_EQ(cell.cellImage->sprite(), cell.items[6]);
  cell.CellValue(9);  // not in the table: the face stays
  EXPECT_EQ(cell.cellImage->sprite(), cell.items[6]);
  cell.CellValue(1);
  EXPECT_EQ(cell.cellText->text(), "2");
  EXPECT_EQ(cell.cellText->color(), cell.textColors[0]);
}

// A new game deals only the two smallest values until a 3 is made.
TEST_F(PieceTest, NewGameDealsTheTwoSmallestValues) {
  Start(Full(5, 5), {});
  for (int k = 0; k < 60; ++k) {
    game->ResetNextCell();
    for (const HexagonController* hex : game->nextCells()) ASSERT_TRUE(hex->CellValue() == 1 || hex->CellValue() == 2);
  }
}

struct SizeCase {
  const char* layout;
  std::vector<BoardTest::Cell> cells;
  // The largest piece the free positions can take: 2 needs two free neighbours, and 0 means a full
  // board.
  int largest;
};

TEST_F(PieceTest, PieceSizeFollowsTheFreePositions) {
  const SizeCase cases[] = {
      {"111\n111", {}, 2},
      // Free (0, 0) and (2, 1) do not touch.
      {"111\n111\n111", {{1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {2, 0, 1}}, 1},
      {"11\n11", {{0, 0, 1}, {0, 1, 2}, {1, 0, 2}, {1, 1, 1}}, 0},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.layout);
    game->Exit();
    Start(c.layout, c.cells);
    EXPECT_EQ(game->FindMaxNextCell(), c.largest);
    for (int k = 0; k < 20; ++k) {
      game->ResetNextCell();
      // Even with no free position, where the largest size is 0, a piece of one hexagon is still
      // dealt. A single hexagon has nothing to turn, so the rotation control is hidden.
      if (c.largest < 2) {
        ASSERT_EQ(game->nextCells().size(), 1u);
        EXPECT_FALSE(Queue().rotation->activeSelf());
      }
    }
  }
}

TEST_F(PieceTest, BothSizesComeWhenTwoNeighboursAreFree) {
  Start(Full(5, 5), {});
  int twos = 0;
  for (int k = 0; k < 200; ++k) {
    game->ResetNextCell();
    if (game->nextCells().size() == 2) {
      ++twos;
      EXPECT_TRUE(Queue().rotation->activeSelf());
      EXPECT_NE(game->nextCells()[0]->transform().anchoredPosition(),
                game->nextCells()[1]->transform().anchoredPosition());
    }
  }
  // The bounds are 30% and 70% of the 200 deals, wide enough for chance but failing if one size
  // crowds out the other.
  EXPECT_GT(twos, 60);
  EXPECT_LT(twos, 140);
}

TEST_F(PieceTest, NewGameOnAnEmptyQueueDropsNothingAndDealsAPiece) {
  engine::ButtonGroup& buttons = game->gameObject().AddComponent<engine::ButtonGroup>();
  game->inGameButtons = &buttons;
  engine::Preferences::SetInt("ShowedHelp", 0);
  UseBoard(Full(4, 4));
  game->InNewGame();
  Settle();
  EXPECT_EQ(game->cellsOnField(), 0);
  EXPECT_FALSE(game->nextCells().empty());
  EXPECT_TRUE(buttons.interactable);
  EXPECT_EQ(engine::Preferences::GetInt("ShowedHelp"), 1);
}

// The pass drops every queued hexagon on a free position and deals a fresh piece; on a board it fills
// it ends the game.
TEST_F(PieceTest, SpawningPassDropsTheQueuedHexagons) {
  Start("11\n11", {{0, 0, 1}, {1, 1, 2}}, {3, 4});
  game->SpawnCells();
  Settle();
  EXPECT_EQ(game->cellsOnField(), 4);
  ASSERT_TRUE(game->IsOccupied(0, 1) && game->IsOccupied(1, 0));
  // Either hexagon may take either free position, so the sum of 7 is checked and not the value at
  // each place.
  EXPECT_EQ(ValueAt(0, 1) + ValueAt(1, 0), 3 + 4);
  for (const Coords at : {Coords{0, 1}, Coords{1, 0}}) {
    const HexagonController* hex = game->CellAt(at.i, at.j);
    EXPECT_EQ(hex->i, at.i);
    EXPECT_FALSE(game->TileAt(at.i, at.j)->hitArea->enabled());
    EXPECT_TRUE(hex->button->interactable);
  }
  EXPECT_EQ(game->nextCells().size(), 1u);
  EXPECT_TRUE(GameOverCalled());
  EXPECT_EQ(GameData::ComboCounter(), 0);
}

}  // namespace
}  // namespace Zellory
