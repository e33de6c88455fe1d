#include "board/model/Board.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/model/BoardValues.h"
#include "board/model/UnlockedValues.h"

namespace Zellory {
namespace {

using Kind = BoardStep::Kind;

// The board model on its own: a full layout of w x h positions, a seeded stream, two values unlocked.
class BoardModelTest : public ::testing::Test {
 protected:
  void Make(int w, int h, std::vector<Board::Cell> cells, std::vector<int> next) {
    board.SetUp(MakeGrid(w, h, 1));
    board.Unlock(UnlockedValues::atStart);
    std::vector<std::string> dropped;
    board.Restore({std::move(cells), std::move(next)}, dropped);
    ASSERT_TRUE(dropped.empty());
  }
  static std::vector<Kind> Kinds(const Board::Steps& steps) {
    std::vector<Kind> kinds;
    for (const BoardStep& s : steps) kinds.push_back(s.kind);
    return kinds;
  }
  const Board::Steps& LandAt(std::vector<Coords> at) { return board.Land(at); }

  engine::RandomStream random{5};
  Board board{{}, UnlockedValues::table, UnlockedValues::weights, random};
};

// The landing keeps the turn, deals the next piece on the landed board, then tests the lower value first.
TEST_F(BoardModelTest, ALandingDealsThenMergesTheLowerValueFirstAndCanBeTakenBack) {
  Make(5, 5, {{0, 1, 1}, {1, 1, 1}, {3, 3, 2}}, {2, 1});
  const Grid<int> before = board.values();
  const Board::Steps& steps = LandAt({{3, 2}, {2, 1}});
  EXPECT_EQ(Kinds(steps),
            (std::vector<Kind>{Kind::Placed, Kind::Placed, Kind::Dealt, Kind::Test, Kind::Merge, Kind::Test}));
  EXPECT_EQ(steps[3].at, (Coords{2, 1}));  // the 1 first
  EXPECT_EQ(steps[4].outcome.newValue(), 2);
  EXPECT_EQ(steps[4].groupSize, 3u);
  // The new 2 at (2, 1) does not touch the landed 2 at (3, 2) and the 2 at (3, 3) in a group of three.
  EXPECT_EQ(board.At({2, 1}), 2);
  EXPECT_EQ(board.At({0, 1}), BoardValues::empty);
  EXPECT_EQ(board.cellsOnField(), 3);
  EXPECT_EQ(board.turns(), 1u);
  EXPECT_FALSE(board.piece().empty());

  EXPECT_EQ(Kinds(board.Undo()), std::vector<Kind>{Kind::Restored});
  EXPECT_EQ(board.values(), before);
  EXPECT_EQ(board.piece(), (std::vector<int>{2, 1}));
  EXPECT_EQ(board.turns(), 0u);
  EXPECT_TRUE(board.Undo().empty());  // nothing left to take back
}

TEST_F(BoardModelTest, APieceLandsOnlyOnFreeDistinctPositionsOfTheBoard) {
  Make(3, 3, {{1, 1, 3}}, {1, 2});
  for (const std::vector<Coords>& at : std::vector<std::vector<Coords>>{
           {{1, 1}, {0, 0}}, {{0, 0}, {0, 0}}, {{0, 0}}, {{3, 0}, {0, 0}}, {{0, 0}, {0, 1}, {0, 2}}}) {
    EXPECT_FALSE(board.Fits(at));
    EXPECT_TRUE(LandAt(at).empty());
  }
  EXPECT_EQ(board.cellsOnField(), 1);
  EXPECT_EQ(board.turns(), 0u);
}

// Filling the last positions ends the game unless the landing merges.
TEST_F(BoardModelTest, TheGameEndsWhenALandingLeavesEveryPositionTaken) {
  Make(2, 2, {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}}, {4});
  EXPECT_EQ(Kinds(LandAt({{1, 1}})).back(), Kind::GameOver);
  EXPECT_TRUE(board.IsFull());

  Make(2, 2, {{0, 0, 1}, {0, 1, 1}, {1, 0, 3}}, {1});
  EXPECT_NE(Kinds(LandAt({{1, 1}})).back(), Kind::GameOver);
  EXPECT_EQ(board.cellsOnField(), 2);
}

TEST_F(BoardModelTest, HammerBinAndContinue) {
  std::vector<Board::Cell> full;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 6; ++j) full.push_back({i, j, 1 + (i + 2 * j) % 5});
  Make(5, 6, full, {1});
  ASSERT_TRUE(board.IsFull());
  const Board::Steps& blast = board.Continue();
  ASSERT_EQ(Kinds(blast), (std::vector<Kind>{Kind::Blast, Kind::Dealt}));
  EXPECT_EQ(blast[0].blastSize, 7u);
  EXPECT_EQ(board.cellsOnField(), 30 - 7);
  EXPECT_FALSE(board.piece().empty());

  const Board::Cell first = board.Snapshot().cells.front();
  const Coords cell{first.i, first.j};
  ASSERT_GT(board.At(cell), BoardValues::empty);
  EXPECT_EQ(Kinds(board.Hammer(cell)), std::vector<Kind>{Kind::Cleared});
  EXPECT_EQ(board.At(cell), BoardValues::empty);
  EXPECT_TRUE(board.Hammer(cell).empty());  // no cell there now
  EXPECT_EQ(board.cellsOnField(), 30 - 8);
  EXPECT_EQ(board.turns(), 0u);  // the hammer keeps no turn

  board.Queue({7});
  EXPECT_EQ(Kinds(board.Bin()), std::vector<Kind>{Kind::Dealt});
  EXPECT_EQ(board.turns(), 0u);  // nor does the bin
  ASSERT_FALSE(board.piece().empty());
  EXPECT_LE(board.piece().front(), board.unlocked());  // dealt from the unlocked values

  board.Queue({1});
  LandAt({cell});
  ASSERT_EQ(board.turns(), 1u);
  board.Continue();
  EXPECT_EQ(board.turns(), 0u);  // a continue forgets the turns
  EXPECT_TRUE(board.Undo().empty());
}

struct RestoreCase {
  std::string what;
  std::vector<Board::Cell> cells;
  std::vector<int> next;
  std::vector<Board::Cell> kept;  // what the board holds after the restore
  std::vector<int> piece;         // empty: a fresh game was dealt instead
};

// The loader's ranges, applied by the restore: cells off the grid, of values outside 1..top, on no
// board position or repeated are dropped; queued values outside 1..top too, and a record left
// without cells or piece starts a fresh game.
TEST_F(BoardModelTest, TheRestoreKeepsOnlyWhatLiesWithinTheBoardsBounds) {
  Grid<int> layout = MakeGrid(3, 3, 1);
  layout[1][1] = 0;  // a hole
  for (const RestoreCase& c : std::vector<RestoreCase>{
           {"sound", {{0, 0, 3}, {2, 2, 7}}, {1, 2}, {{0, 0, 3}, {2, 2, 7}}, {1, 2}},
           {"off the grid", {{3, 0, 1}, {-1, 2, 2}, {0, 0, 1}}, {1}, {{0, 0, 1}}, {1}},
           {"bad values", {{0, 0, 0}, {0, 1, 8}, {0, 2, 4}}, {2}, {{0, 2, 4}}, {2}},
           {"a hole", {{1, 1, 2}, {2, 0, 5}}, {1}, {{2, 0, 5}}, {1}},
           {"repeated", {{2, 1, 4}, {2, 1, 6}}, {1}, {{2, 1, 4}}, {1}},
           {"queued above the top value", {{0, 0, 3}}, {8, 1}, {{0, 0, 3}}, {1}},
           {"queue of bad values only", {{0, 0, 3}}, {0, 9}, {}, {}},
           {"no cells", {}, {1, 1}, {}, {}},
       }) {
    SCOPED_TRACE(c.what);
    board.SetUp(layout);
    board.Unlock(UnlockedValues::atStart);
    const Board::Record record{c.cells, c.next};
    std::vector<std::string> dropped;
    const Board::Steps& steps = board.Restore(record, dropped);
    EXPECT_EQ(board.Resumes(record), !c.piece.empty());
    EXPECT_EQ(dropped.empty(), c.what == "sound" || c.what == "no cells");
    if (c.piece.empty()) {
      EXPECT_EQ(Kinds(steps).front(), Kind::Dealt);
      EXPECT_EQ(Kinds(steps).back(), Kind::Dealt);
      EXPECT_GE(board.cellsOnField(), 1);  // the fresh piece dropped
      EXPECT_FALSE(board.piece().empty());
      continue;
    }
    EXPECT_EQ(board.Snapshot().cells, c.kept);
    EXPECT_EQ(board.piece(), c.piece);
  }
}

// The snapshot lists cells column by column; a restored top value unlocks one step only.
TEST_F(BoardModelTest, SnapshotAndUnlockedValues) {
  Make(3, 4, {{2, 3, 5}, {0, 1, 2}, {1, 2, 7}}, {1, 2});
  const Board::Record record = board.Snapshot();
  EXPECT_EQ(record.cells, (std::vector<Board::Cell>{{0, 1, 2}, {1, 2, 7}, {2, 3, 5}}));
  EXPECT_EQ(record.next, (std::vector<int>{1, 2}));
  EXPECT_EQ(board.unlocked(), 4);  // 5, then 2, then 7: each above the unlocked count raises it by one
  EXPECT_EQ(board.availableValues(), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace Zellory
