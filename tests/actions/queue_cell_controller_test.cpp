/*
 * Plays the queued piece with pointer input on a small board and checks how it turns, drags, lands
 * and flies home. Start gets the field, its filled cells as column, row and value, and the values
 * of the piece. A gesture sets isRotating, isBeginDrag or isMoving, and WaitAnimations lets the
 * motion end, so the flags are read before it and the resting pose after it.
 */
#include <cmath>

#include "ActionsFixture.h"
#include "platform/ui/Image.h"

namespace Zellory {
namespace {

using PieceTest = ActionsTest;

bool Near(engine::Vec3 a, engine::Vec3 b) { return (a - b).SqrMagnitude() < 1e-6f; }

TEST_F(PieceTest, ASingleHexNeverRotates) {
  Start(Full(5, 3), {{0, 0, 3}}, {1});
  EXPECT_FALSE(queue->rotation->activeSelf());
  TapPiece();
  EXPECT_FALSE(queue->isRotating);
  // A turn begun by the tap would show in the angle only as frames pass, so half a second of them
  // runs first.
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Holder().eulerAngles().z, 0);
}

TEST_F(PieceTest, TapsTurnATwoHexPieceBySixthsOfATurn) {
  Start(Full(5, 3), {{0, 0, 3}}, {1, 2});
  EXPECT_TRUE(queue->rotation->activeSelf());
  const engine::Vec3 first = HexWorld(0), second = HexWorld(1);
  for (int tap = 1; tap <= 6; ++tap) {
    TapPiece();
    EXPECT_TRUE(queue->isRotating);
    WaitAnimations();
    EXPECT_FALSE(queue->isRotating);
    // Three taps make 3 * 60 = 180 degrees about the middle of the piece, so the two hexes have
    // swapped places; six bring both back.
    if (tap == 3) {
      EXPECT_TRUE(Near(HexWorld(0), second));
      EXPECT_TRUE(Near(HexWorld(1), first));
    }
    // The numbers stay level however the piece is turned.
    EXPECT_NEAR(Hex(0).transform().eulerAngles().z, 0, 1e-3);
  }
  EXPECT_TRUE(Near(HexWorld(0), first));
  EXPECT_TRUE(Near(HexWorld(1), second));
}

TEST_F(PieceTest, ADragThatStartsTooSlowlyIsIgnoredUpToItsRelease) {
  Start(Full(5, 3), {{0, 0, 3}}, {1, 2});
  const engine::Vec2 home = Holder().anchoredPosition();
  // One pixel per frame: the drag begins with a pointer delta of length 1.
  engine::Vec2 at = PressAndMove({1, 0}, 12);
  // These moves are fast, but the gesture was judged at its start and stays refused until the
  // release.
  for (int k = 0; k < 5; ++k) {
    at = at + engine::Vec2{0, 60};
    engine_->PointerMove(at);
    Frame();
  }
  EXPECT_FALSE(queue->isBeginDrag);
  EXPECT_EQ(Holder().anchoredPosition(), home);
  engine_->PointerUp(at);
  Frame();
  EXPECT_FALSE(queue->isRotating);
  EXPECT_FALSE(queue->isMoving);
  EXPECT_FLOAT_EQ(Holder().localScale().x, game->nextCellScale.x);
  EXPECT_TRUE(queue->canRotate);
}

TEST_F(PieceTest, PressesDuringTheRotationOrTheReturnDoNothing) {
  Start(Full(5, 3), {{0, 0, 3}}, {1, 2});
  TapPiece();
  ASSERT_TRUE(queue->isRotating);
  TapPiece();
  // 60 pixels a frame is faster than the 40 that start a drag in the ghost test, so it is the
  // running turn that refuses this one.
  PressAndMove({0, 60}, 3);
  EXPECT_FALSE(queue->isBeginDrag);
  engine_->PointerUp(PieceScreen());
  WaitAnimations();
  // One tap turns by -60 degrees; had the second one counted too, the angle would be -120.
  EXPECT_NEAR(Holder().eulerAngles().z, -60, 1e-3);

  // Dropped off the board: the piece flies home.
  DragHexTo(0, TileWorld(0, 0) + engine::Vec3(0, -6, 0));
  ASSERT_TRUE(queue->isMoving);
  // The flight home keeps the turn, so the angle at the drop is also the angle on arrival.
  const float angle = Holder().eulerAngles().z;
  TapPiece();
  PressAndMove({0, 60}, 3);
  EXPECT_FALSE(queue->isBeginDrag);
  engine_->PointerUp(PieceScreen());
  WaitAnimations();
  EXPECT_FLOAT_EQ(Holder().eulerAngles().z, angle);
  EXPECT_EQ(Holder().anchoredPosition(), queue->QueuePosition);
}

TEST_F(PieceTest, APieceHalfOffTheBoardGoesBackAndNothingIsPlaced) {
  Start(Full(5, 3), {{4, 2, 3}}, {1, 2});
  const int before = game->cellsOnField();
  // The second hex lies one column to the right of the first, off the board at column 5.
  DragHexTo(0, TileWorld(4, 1));
  EXPECT_TRUE(queue->isMoving);
  EXPECT_EQ(game->cellsOnField(), before);
  EXPECT_TRUE(game->commandCount() == 0);
  EXPECT_EQ(game->CellAt(4, 1), nullptr);
  EXPECT_TRUE(queue->m_ghost.empty());
  WaitAnimations();
  EXPECT_EQ(Holder().anchoredPosition(), queue->QueuePosition);
  EXPECT_FLOAT_EQ(Holder().localScale().x, game->nextCellScale.x);
  EXPECT_EQ(QueueValues(), (std::vector<int>{1, 2}));
}

TEST_F(PieceTest, TheGhostShowsWhereThePieceWouldLand) {
  Start(Full(5, 3), {{0, 0, 3}}, {1, 2});
  PressAndMove({0, 40}, 1);
  const engine::Vec3 offset = HexWorld(0) - Holder().position();
  // The dragged piece hangs 1.4 units above the pointer, so the pointer aims that much below the
  // spot that puts the first hex on (1, 1).
  engine_->PointerMove(ScreenOf(TileWorld(1, 1) - offset - engine::Vec3(0, 1.4f, 0)));
  Frame();
  ASSERT_EQ(queue->m_ghost.size(), 2u);
  EXPECT_TRUE(Near(queue->m_ghost[0]->transform().position(), TileWorld(1, 1)));
  EXPECT_EQ(queue->m_ghost[1]->CellValue(), 2);
  EXPECT_FLOAT_EQ(queue->m_ghost[1]->cellImage->color().a, 0.5f);
  // With the first hex on column 4 the second would need column 5, so the whole ghost goes, not
  // just one half.
  engine_->PointerMove(ScreenOf(TileWorld(4, 1) - offset - engine::Vec3(0, 1.4f, 0)));
  Frame();
  EXPECT_TRUE(queue->m_ghost.empty());
}

// Queue order 2, 1 in a row at (2, 1), (3, 1); a pair of 2s left of the first hex, a pair of 1s right
// of the second. The 1s merging first raise the second hex to 2, which then takes the whole line of 2s.
TEST_F(PieceTest, TheMergeDriverGetsTheSmallerValueFirst) {
  Start(Full(7, 3), {{0, 1, 2}, {1, 1, 2}, {4, 1, 1}, {5, 1, 1}}, {2, 1});
  // Were the 2 driven first, the three 2s would merge on (2, 1) before the 1s had raised (3, 1),
  // and column 3 could not take them.
  DragHexTo(0, TileWorld(2, 1));
  Settle();
  EXPECT_EQ(ValueAt(3, 1), 4);
  for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(ValueAt(i, 1), 0) << i;
}

TEST_F(PieceTest, AfterALandingTheNextPieceWaitsAtHomeInTheSameFrame) {
  Start(Full(5, 3), {{4, 2, 3}}, {1, 2});
  const HexagonController* landed = game->nextCells().front();
  DragHexTo(0, TileWorld(1, 1));
  // The queued object itself moves onto the board; the landing makes no copy of it.
  EXPECT_EQ(game->CellAt(1, 1), landed);
  EXPECT_EQ(ValueAt(2, 1), 2);
  EXPECT_EQ(game->commandCount(), 1u);
  EXPECT_EQ(Holder().anchoredPosition(), queue->QueuePosition);
  EXPECT_FLOAT_EQ(Holder().localScale().x, game->nextCellScale.x);
  EXPECT_FLOAT_EQ(Holder().eulerAngles().z, 0);
  ASSERT_FALSE(game->nextCells().empty());
  EXPECT_EQ(game->nextFieldHolder->childCount(), game->nextCells().size());
  EXPECT_FALSE(queue->isMoving);
}

TEST_F(PieceTest, AHolderSwitchedOffMidAnimationCanBeMovedAgain) {
  Start(Full(5, 3), {{0, 0, 3}}, {1, 2});
  TapPiece();
  ASSERT_TRUE(queue->isRotating);
  // Switching the holder off completes the turn at once, so the piece is not left between two
  // sixths with isRotating stuck on.
  game->nextFieldHolder->SetActive(false);
  EXPECT_FALSE(queue->isRotating);
  EXPECT_NEAR(Holder().eulerAngles().z, -60, 1e-3);
  game->nextFieldHolder->SetActive(true);

  DragHexTo(0, TileWorld(0, 0) + engine::Vec3(0, -6, 0));
  ASSERT_TRUE(queue->isMoving);
  game->nextFieldHolder->SetActive(false);
  EXPECT_FALSE(queue->isMoving);
  EXPECT_EQ(Holder().anchoredPosition(), queue->QueuePosition);
  game->nextFieldHolder->SetActive(true);
  Frame();

  TapPiece();
  EXPECT_TRUE(queue->isRotating);
  WaitAnimations();
  // The earlier -60 and this tap add up to -120. Subtracting 360 before fmod gives -120 whether
  // the angle reads -120 or 240.
  EXPECT_NEAR(std::fmod(Holder().eulerAngles().z - 360, 360), -120, 1e-3);
}

}  // namespace
}  // namespace Zellory
