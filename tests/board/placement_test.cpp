/*
 * Checks how a hexagon gets from a point on the screen onto the board, and what follows from it:
 * refusals, the end of the game and the counting up of awards. IsValidPosition looks for a free
 * tile under the hexagon and leaves it in matchButton; the landing then moves the hexagon to the
 * cell holder and closes the tile to further drops. Tests of a single step place a pooled hexagon
 * by hand with Hover, while the others land a queued piece or go through Land and Settle.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace Zellory {
namespace {

class PlacementTest : public BoardTest {
 protected:
  HexagonController& Hover(engine::Vec3 world) {
    HexagonController& hex = *game->PasteFromPool();
    hex.gameObject().SetParent(game->nextFieldHolder, false);
    // The world position is set after the parent, so the hexagon ends up at the given point
    // wherever the holder itself stands.
    hex.transform().position(world);
    return hex;
  }
  engine::Vec3 TileAt(int i, int j) const { return game->TileAt(i, j)->transform().position(); }
};

TEST_F(PlacementTest, FitTestFindsAFreeTileUnderTheCentre) {
  Start(Full(3, 3), {{2, 1, 4}});
  HexagonController& over = Hover(TileAt(1, 1));
  EXPECT_TRUE(game->IsValidPosition(over));
  EXPECT_EQ(over.matchButton, game->TileAt(1, 1));
  // Half-way between two neighbours of one row lies in the gap between their tiles.
  HexagonController& gap = Hover((TileAt(0, 1) + TileAt(1, 1)) * 0.5f);
  EXPECT_FALSE(game->IsValidPosition(gap));
  EXPECT_EQ(gap.matchButton, nullptr);
  HexagonController& occupied = Hover(TileAt(2, 1));
  EXPECT_FALSE(game->IsValidPosition(occupied));
  // One position past each of the four edges; both queries have to answer false there.
  for (const Coords off : {Coords{-1, 0}, Coords{3, 0}, Coords{0, -1}, Coords{0, 3}}) {
    EXPECT_FALSE(game->IsWithinBoard(off.i, off.j));
    EXPECT_FALSE(game->IsOccupied(off.i, off.j));
  }
}

TEST_F(PlacementTest, InsertionLandsTheHexagonOnItsTile) {
  Start(Full(3, 3), {{2, 1, 4}}, {3});
  HexagonController& hex = *game->nextCells().front();
  hex.transform().position(TileAt(1, 2));
  // A piece turned in the queue arrives with a rotation, here -60 degrees, which the landing has
  // to reset to zero.
  hex.transform().localEulerAngles({0, 0, -60});
  ASSERT_TRUE(game->IsValidPosition(hex));
  EXPECT_TRUE(game->LandPiece({&hex}));
  EXPECT_EQ(game->CellAt(1, 2), &hex);
  EXPECT_EQ(hex.gameObject().parent(), game->cellHolder);
  EXPECT_EQ(hex.transform().anchoredPosition(), game->generator->CellPosition(1, 2).xy());
  EXPECT_EQ(hex.transform().localEulerAngles(), engine::Vec3{});
  EXPECT_EQ(hex.transform().localScale(), engine::Vec3::One());
  EXPECT_FALSE(game->TileAt(1, 2)->hitArea->enabled());
  EXPECT_EQ(game->cellsOnField(), 2);
  // Its tile no longer takes a drop.
  EXPECT_FALSE(game->IsValidPosition(Hover(TileAt(1, 2))));
}

TEST_F(PlacementTest, LandingOnAnOccupiedPositionIsRefused) {
  Start(Full(3, 3), {{2, 1, 4}});
  HexagonController* standing = game->CellAt(2, 1);
  HexagonController& hex = Hover(TileAt(2, 1));
  // The tile is assigned by hand because the fit test would refuse an occupied one; this way
  // InsertCell has to detect the clash itself.
  hex.matchButton = game->TileAt(2, 1);
  EXPECT_FALSE(game->InsertCell(&hex));
  EXPECT_TRUE(Logged("A hexagon cannot land at (2, 1)"));
  EXPECT_EQ(game->CellAt(2, 1), standing);
  EXPECT_EQ(game->cellsOnField(), 1);
  EXPECT_FALSE(hex.gameObject().activeSelf());
  EXPECT_NE(hex.gameObject().parent(), game->nextFieldHolder);
}

TEST_F(PlacementTest, FillingTheLastPositionEndsTheGameUnlessItMerges) {
  // The four values 1, 2, 3 and 4 all differ, so nothing can merge and the board stays full.
  Start("11\n11", {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}});
  Land(1, 1, 4);
  Settle();
  EXPECT_EQ(game->cellsOnField(), game->fieldCells());
  EXPECT_TRUE(GameOverCalled());

  game->Exit();
  manager->CancelInvoke();
  Start("11\n11", {{0, 0, 1}, {0, 1, 1}, {1, 0, 3}});
  Land(1, 1, 1);
  Settle();
  EXPECT_FALSE(GameOverCalled());
  // The three 1s merge into one cell, so 4 - 3 + 1 = 2 cells remain and the game goes on.
  EXPECT_EQ(game->cellsOnField(), 2);
  EXPECT_FALSE(game->nextCells().empty());
}

// Count-ups that overlap add up, and a purchase made while one runs is kept.
TEST_F(PlacementTest, OverlappingCountUpsCreditEveryAward) {
  Start(Full(3, 3), {});
  GameData::coins(100);
  game->AddCoins(10);
  Frames(3);
  EXPECT_GT(GameData::coins(), 100);
  EXPECT_LT(GameData::coins(), 110);
  game->AddCoins(7);
  // The purchase lowers the balance while both awards are still being counted. Each count
  // therefore has to add its own steps to the current balance; writing a total fixed at its start
  // would undo the purchase.
  GameData::coins(GameData::coins() - 30);
  game->AddScore(40);
  Frames(2);
  game->AddScore(24);
  RunFor(game->scoreTime + 0.1);
  EXPECT_EQ(GameData::coins(), 100 + 10 + 7 - 30);
  EXPECT_EQ(GameData::Score(), 64);
  // A count still running is credited in full at once when the board is saved.
  game->AddScore(50);
  Frame();
  game->SaveGameProgress("Hexagon");
  // The 64 already counted plus the full 50 make 114, although just one frame of the last count
  // has run.
  EXPECT_EQ(GameData::gameProperties["Hexagon"].score, 114);
  EXPECT_EQ(GameData::Score(), 114);
}

}  // namespace
}  // namespace Zellory
