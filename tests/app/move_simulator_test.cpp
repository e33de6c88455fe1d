#include <gtest/gtest.h>

#include "app/MoveSimulator.h"

namespace {

using Zellory::MoveSimulator;

// A 3 x 3 board, every position on it, values given column by column.
MoveSimulator Board(const std::vector<int>& values) {
  Zellory::Grid<int> grid = Zellory::MakeGrid(3, 3, 0);
  for (std::size_t k = 0; k < values.size(); ++k) grid[k / 3][k % 3] = values[k];
  return MoveSimulator(std::move(grid));
}

TEST(MoveSimulatorTest, LandingChainsMergesUpToTheTopValueExplosion) {
  // (1, 1) receives a 6 next to two 6s and two 7s: 6 6 6 -> 7, then 7 7 7 explodes the neighbourhood.
  MoveSimulator board = Board({6, 7, 0,  //
                               6, 0, 7,  //
                               0, 0, 1});
  EXPECT_EQ(board.Land({{{1, 1}, 6}}), 2);
  EXPECT_EQ(board.at(2, 2), 1);  // the one position that is not a neighbour of (1, 1) keeps its cell
  EXPECT_EQ(board.freeCount(), 8);
}

TEST(MoveSimulatorTest, TwoEqualCellsDoNotMergeAndALargerGroupRisesFurther) {
  MoveSimulator pair = Board({1, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(pair.Land({{{1, 0}, 1}}), 0);
  MoveSimulator four = Board({1, 1, 0, 1, 0, 0, 0, 0, 0});
  EXPECT_EQ(four.Land({{{1, 1}, 1}}), 1);
  EXPECT_EQ(four.at(1, 1), 3);  // four 1s: 1 + 1 + (4 - 3)
}

// A trial gives what the landing would and leaves the board as it was, with or without merges.
TEST(MoveSimulatorTest, ATrialGivesWhatTheLandingWouldAndChangesNothing) {
  const std::vector<int> values{6, 7, 0, 6, 0, 7, 0, 0, 1};
  using Hexes = std::vector<std::pair<Zellory::Coords, int>>;
  for (const Hexes& hexes : std::vector<Hexes>{{{{1, 1}, 6}}, {{{2, 0}, 2}}, {{{1, 1}, 1}, {{0, 2}, 6}}}) {
    MoveSimulator trial = Board(values);
    MoveSimulator landed = Board(values);
    const MoveSimulator::Trial t = trial.Try(hexes);
    EXPECT_EQ(t.merges, landed.Land(hexes));
    EXPECT_EQ(t.freeCount, landed.freeCount());
    const MoveSimulator untouched = Board(values);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(trial.at(i, j), untouched.at(i, j));
    EXPECT_EQ(trial.freeCount(), untouched.freeCount());
  }
}

}  // namespace
