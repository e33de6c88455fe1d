#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "board/CellMergeAnimation.h"
#include "board/MergeDirection.h"
#include "board/model/HexNeighbours.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zellory {
namespace {

class MergeTest : public BoardTest {
 protected:
  // Cells of value v on the given neighbours of (3, 3), then a landing of v at (3, 3).
  void Group(int v, int others) {
    std::vector<Cell> cells;
    const Coords around[] = {{4, 3}, {2, 3}, {3, 4}, {3, 2}, {2, 2}};
    for (int k = 0; k < others; ++k) cells.push_back({around[k].i, around[k].j, v});
    Start(Full(7, 7), cells);
    Land(3, 3, v);
  }
  int Count(const char* name) const {
    int n = 0;
    for (std::size_t k = 0; k < game->holder->childCount(); ++k) n += game->holder->child(k).name() == name;
    return n;
  }
};

struct Example {
  int value, size, result, coins, score;
};

// The worked examples: new value min(v + 1 + extra, top), extra-cell coins, top-value coins, and
// (extra + 1) x 2^v points; a group of top values explodes instead.
TEST_F(MergeTest, WorkedExamples) {
  for (const Example e : {Example{1, 3, 2, 0, 2}, Example{2, 4, 4, 4, 8}, Example{1, 5, 4, 5, 6},
                          Example{6, 3, 7, 10, 64}, Example{5, 6, 7, 16, 128}, Example{7, 3, 0, 20, 128}}) {
    SCOPED_TRACE(testing::Message() << e.size << " cells of value " << e.value);
    game->Exit();
    GameData::coins(0);
    Group(e.value, e.size - 1);
    EXPECT_TRUE(game->isCombiningCell());
    EXPECT_EQ(game->cellsOnField(), e.result ? 1 : 0);  // the board has decided the merge at once
    Settle();
    EXPECT_EQ(ValueAt(3, 3), e.result);
    EXPECT_EQ(GameData::coins(), e.coins);
    EXPECT_EQ(GameData::Score(), e.score);
    EXPECT_EQ(game->cellsOnField(), e.result ? 1 : 0);
    for (const Coords n : {Coords{4, 3}, Coords{2, 3}, Coords{3, 4}, Coords{3, 2}, Coords{2, 2}})
      EXPECT_FALSE(game->IsOccupied(n.i, n.j));
    EXPECT_FALSE(game->isCombiningCell());
  }
}

// A merge stopped halfway by hiding the board, before its flights or during them, is resolved when
// the board is shown again and pays exactly what an uninterrupted one pays.
TEST_F(MergeTest, AMergeCutShortIsPaidInFull) {
  for (const int framesBeforeTheCut : {0, 4}) {
    SCOPED_TRACE(testing::Message() << "cut after " << framesBeforeTheCut << " frames");
    game->Exit();
    GameData::coins(0);
    Group(5, 4);  // five 5s: 2 + 3 coins at the start, 10 for the 7, (2 + 1) x 32 points
    Frames(framesBeforeTheCut);
    ASSERT_TRUE(game->isCombiningCell());
    HideTheBoardAWhile();
    Settle();
    EXPECT_FALSE(game->isCombiningCell());
    EXPECT_EQ(ValueAt(3, 3), 7);
    EXPECT_EQ(GameData::coins(), 15);
    EXPECT_EQ(GameData::Score(), 96);
    EXPECT_EQ(game->cellsOnField(), 1);
  }
}

TEST_F(MergeTest, TwoEqualCellsStayAndAThirdMergesThemIntoItself) {
  Start(Full(7, 7), {{4, 3, 1}});
  Land(3, 3, 1);
  Settle();
  EXPECT_EQ(ValueAt(3, 3), 1);
  EXPECT_EQ(ValueAt(4, 3), 1);
  Land(3, 4, 1);  // touches (3, 3)
  Settle();
  EXPECT_EQ(ValueAt(3, 4), 2);
  EXPECT_EQ(game->cellsOnField(), 1);
}

// A made 7 touching two 7s merges again: the combo counter rises and the 7s explode.
TEST_F(MergeTest, ChainRaisesComboAndEndsInExplosion) {
  Start(Full(7, 7), {{4, 3, 6}, {2, 3, 6}, {3, 4, 7}, {3, 2, 7}, {0, 0, 1}});
  GameData::coins(0);
  Land(3, 3, 6);
  Settle();
  EXPECT_EQ(GameData::ComboCounter(), 1);
  EXPECT_EQ(GameData::coins(), 30);
  EXPECT_EQ(GameData::Score(), 64 + 128);
  EXPECT_EQ(game->cellsOnField(), 1);
  EXPECT_EQ(ValueAt(0, 0), 1);
  for (int i = 1; i < 7; ++i) EXPECT_FALSE(game->IsOccupied(i, 3));
}

TEST_F(MergeTest, ExplosionAtTheEdgeBlastsOnlyBoardPositions) {
  Start("11\n11", {{1, 0, 7}, {0, 1, 7}, {1, 1, 5}});
  Land(0, 0, 7);
  for (int k = 0; k < 60 && Count("Explosion") == 0; ++k) Frame();
  EXPECT_EQ(Count("Explosion"), 1);
  EXPECT_EQ(Count("ExplosionSimple"), 3);  // (1, 0), (0, 1), (1, 1): the rest lies off the board
  Settle();
  EXPECT_EQ(game->cellsOnField(), 0);
  RunFor(game->explosionLifetime + 0.1);
  EXPECT_EQ(Count("Explosion") + Count("ExplosionSimple"), 0);
}

TEST_F(MergeTest, LineOfThreeFliesAlongTheTreeAndResolvesOnce) {
  Start(Full(7, 7), {{1, 3, 1}, {2, 3, 1}});
  Land(3, 3, 1);
  Frame();  // the animation starts at the end of the landing frame
  CellMergeAnimation& far = *game->CellAt(1, 3)->mergeAnimation();
  CellMergeAnimation& middle = *game->CellAt(2, 3)->mergeAnimation();
  CellMergeAnimation& receiver = *game->CellAt(3, 3)->mergeAnimation();
  EXPECT_EQ(far.mergeToCell, &middle);
  EXPECT_EQ(middle.mergeToCell, &receiver);
  EXPECT_EQ(receiver.mergeToCell, nullptr);
  // The middle cell waits for the far one: one flight, then the second.
  RunFor(0.15);
  EXPECT_EQ(ValueAt(3, 3), 1);
  Settle();
  EXPECT_EQ(ValueAt(3, 3), 2);
  EXPECT_EQ(GameData::Score(), 2);
  EXPECT_FALSE(Logged("not in progress"));
  // A stray second report of the same merge changes nothing.
  game->OnMergeAnimationFinished();
  EXPECT_TRUE(Logged("not in progress"));
  EXPECT_EQ(ValueAt(3, 3), 2);
}

TEST_F(MergeTest, ReceiverInTheMiddleTakesBothAtOnce) {
  Start(Full(7, 7), {{2, 3, 1}, {4, 3, 1}});
  Land(3, 3, 1);
  Frame();
  CellMergeAnimation& receiver = *game->CellAt(3, 3)->mergeAnimation();
  EXPECT_EQ(game->CellAt(2, 3)->mergeAnimation()->mergeToCell, &receiver);
  EXPECT_EQ(game->CellAt(4, 3)->mergeAnimation()->mergeToCell, &receiver);
  EXPECT_EQ(receiver.prevCells.size(), 2u);
  RunFor(0.3);  // one flight
  EXPECT_EQ(ValueAt(3, 3), 2);
  EXPECT_EQ(receiver.prevCells.size(), 0u);
}

TEST_F(MergeTest, FlownCellLooksWholeWhenReused) {
  Start(Full(7, 7), {{2, 3, 1}, {4, 3, 1}});
  HexagonController* left = game->CellAt(2, 3);
  Land(3, 3, 1);
  Settle();
  EXPECT_FALSE(left->gameObject().activeSelf());
  HexagonController* again = nullptr;
  while ((again = game->PasteFromPool()) != left) ASSERT_NE(again, nullptr);
  EXPECT_TRUE(left->cellImage->enabled());
  EXPECT_TRUE(left->cellText->enabled());
  EXPECT_TRUE(left->mergeAnimation()->pattern->enabled());
}

// A landed two-hexagon piece whose hexagons belong to one group merges once.
TEST_F(MergeTest, PieceOfOneGroupMergesOnce) {
  Start(Full(7, 7), {{4, 3, 2}});
  Land({{3, 3, 2}, {2, 3, 2}});
  Settle();
  EXPECT_EQ(ValueAt(3, 3), 3);
  EXPECT_EQ(game->cellsOnField(), 1);
  EXPECT_EQ(GameData::Score(), 4);
}

// The flash turns toward the parent: its rotation is the direction from child to parent minus 120
// degrees, for every neighbour of a cell in an odd and in an even row.
TEST(MergeDirectionTest, FlashPointsAtTheParent) {
  auto at = [](Coords c) {
    return engine::Vec2(96.f * static_cast<float>(c.i) + ((c.j & 1) == 0 ? 48.f : 0.f), 84.f * static_cast<float>(c.j));
  };
  for (const Coords child : {Coords{3, 3}, Coords{3, 4}})
    for (const Coords parent : HexNeighbours::Of(child.i, child.j)) {
      const engine::Vec2 d = at(parent) - at(child);
      const float toward = std::atan2(d.y, d.x) * 180.f / 3.14159265f;
      const float off =
          std::fmod(FlashRotation(MergeDirectionOf(child, parent)) - (toward - 120.f) + 900.f, 360.f) - 180.f;
      EXPECT_NEAR(off, 0.f, 6.f) << child.i << "," << child.j << " -> " << parent.i << "," << parent.j;
    }
  EXPECT_EQ(MergeDirectionOf({4, 3}, {3, 3}), MergeDirection::RIGHT);
  EXPECT_EQ(MergeDirectionOf({2, 3}, {3, 3}), MergeDirection::LEFT);
  EXPECT_EQ(MergeDirectionOf({3, 3}, {3, 4}), MergeDirection::BOTTOM_RIGHT);
  EXPECT_EQ(FlashRotation(MergeDirection::BOTTOM_RIGHT), 300.f);
}

}  // namespace
}  // namespace Zellory
