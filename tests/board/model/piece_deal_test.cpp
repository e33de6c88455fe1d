/*
 * Checks the dealing and unlocking rules on plain value grids, without the board fixture. Small
 * boards go to PieceDeal, whose random choices are repeated on a fixed seed so that a wrong size
 * or position would show. The unlock tests pass UnlockedValues a highest value and a newly set
 * one, and the last ties its starting value to what GameData holds after a reset.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "board/model/BoardValues.h"
#include "board/model/PieceDeal.h"
#include "board/model/UnlockedValues.h"
#include "data/GameData.h"

namespace Zellory {
namespace {

constexpr int X = BoardValues::noPosition;

// Values given column by column.
Grid<int> Board(int width, int height, const std::vector<int>& values) {
  Grid<int> grid = MakeGrid(width, height, 0);
  // Value k goes to column k / height, row k % height: with height 3, k = 2 is (0, 2) and k = 6 is
  // (2, 0). Positions beyond the list stay 0, so an empty list gives a free board.
  for (std::size_t k = 0; k < values.size(); ++k) grid[k / std::size_t(height)][k % std::size_t(height)] = values[k];
  return grid;
}

TEST(PieceDealTest, TwoHexagonsAreDealtOnlyWhereTwoFreePositionsTouch) {
  struct Case {
    Grid<int> board;
    int largest;
  };
  for (const Case& c : std::vector<Case>{
           {Board(2, 2, {0, 0, 1, 1}), 2},
           {Board(2, 2, {0, 1, 1, 1}), 1},
           {Board(2, 2, {1, 1, 1, 1}), 0},
           {Board(3, 1, {0, X, 0}), 1},  // two free positions apart
       }) {
    EXPECT_EQ(PieceDeal::MaxNextCell(c.board), c.largest);
    engine::RandomStream random(5);
    for (int k = 0; k < 50; ++k) {
      const int n = PieceDeal::Count(c.board, random);
      // A full board still gets a count of 1, so Count alone cannot tell that no room is left.
      EXPECT_TRUE(c.largest >= 2 ? n == 1 || n == 2 : n == 1) << n;
    }
  }
  // The loop above would also pass if 1 came every time; this one requires both sizes on a free
  // board.
  engine::RandomStream random(5);
  std::set<int> counts;
  for (int k = 0; k < 50; ++k) counts.insert(PieceDeal::Count(Board(2, 2, {}), random));
  EXPECT_EQ(counts, (std::set<int>{1, 2}));
}

TEST(PieceDealTest, ADropLandsOnAFreePositionAndNoneOnAFullBoard) {
  const Grid<int> board = Board(3, 3, {1, X, 0, 2, 3, X, 0, 4, 5});
  engine::RandomStream random(11);
  std::set<std::pair<int, int>> seen;
  for (int k = 0; k < 100; ++k) {
    const auto at = PieceDeal::DropPosition(board, random);
    ASSERT_TRUE(at);
    seen.insert({at->i, at->j});
  }
  EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 2}, {2, 0}}));
  EXPECT_EQ(PieceDeal::DropPosition(Board(2, 1, {1, X}), random), std::nullopt);
}

TEST(UnlockedValuesTest, ASetValueAboveTheHighestUnlockedOneUnlocksOneMore) {
  const std::vector<int>& table = UnlockedValues::table;
  EXPECT_EQ(UnlockedValues::AfterSetting(2, 3, table), 3);
  EXPECT_EQ(UnlockedValues::AfterSetting(2, 5, table), 3);  // one step, however high
  EXPECT_EQ(UnlockedValues::AfterSetting(3, 3, table), 3);
  EXPECT_EQ(UnlockedValues::AfterSetting(7, 8, table), 7);  // beyond the table
  EXPECT_EQ(UnlockedValues::AfterSetting(2, 3, {}), 2);
  // The 9s must disappear: Choose replaces what both lists held instead of appending to it.
  std::vector<int> values{9};
  std::vector<float> weights{9};
  UnlockedValues::Choose(3, table, UnlockedValues::weights, values, weights);
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(weights, (std::vector<float>{34, 26, 18}));
  UnlockedValues::Choose(-1, table, UnlockedValues::weights, values, weights);
  EXPECT_EQ(values.size(), 3u);
}

TEST(UnlockedValuesTest, ANewGameStartsWithTheValuesTheHarnessStartsWith) {
  // A different highest value is stored first, so the reset has something to overwrite.
  GameData::MaxCellValue(5);
  GameData::ResetOnStart();
  EXPECT_EQ(GameData::MaxCellValue(), UnlockedValues::atStart);
}

}  // namespace
}  // namespace Zellory
