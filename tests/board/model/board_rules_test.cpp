#include <gtest/gtest.h>

#include <vector>

#include "board/model/BoardRules.h"
#include "board/model/BoardValues.h"
#include "board/model/ContinuePatch.h"

namespace Zellory {
namespace {

constexpr int x = BoardValues::noPosition;

// Values given row by row from the top, as the board is seen; rows of equal length.
Grid<int> Board(const std::vector<std::vector<int>>& rowsFromTop) {
  const int height = static_cast<int>(rowsFromTop.size());
  const int width = static_cast<int>(rowsFromTop.front().size());
  Grid<int> values = MakeGrid(width, height, 0);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      values[std::size_t(i)][std::size_t(j)] = rowsFromTop[std::size_t(height - 1 - j)][std::size_t(i)];
  return values;
}

struct OutcomeCase {
  int value, size;
  bool explodes;
  std::vector<int> raise;
  int startCoins, endCoins, points;
};

// New value min(v + 1 + extra, top), set step by step; extra + 3 coins for the cells beyond three;
// 10 coins for making the top value, 20 for merging it; (extra + 1) x 2^v points.
TEST(BoardRulesTest, WhatAMergeDecides) {
  const BoardRules rules;
  for (const OutcomeCase& c : std::vector<OutcomeCase>{
           {1, 3, false, {2}, 0, 0, 2},
           {2, 4, false, {3, 4}, 4, 0, 8},  // 4 cells of value 2: 4 coins, a 16, 8 points
           {1, 5, false, {2, 4}, 5, 0, 6},
           {6, 3, false, {7}, 0, 10, 64},
           {6, 4, false, {7}, 4, 10, 128},        // already the top value after one step
           {5, 6, false, {6, 9, 7}, 6, 10, 128},  // capped, not 9
           {4, 5, false, {5, 7}, 5, 10, 48},
           {7, 3, true, {}, 0, 20, 128},
           {7, 5, true, {}, 5, 20, 384},
       }) {
    SCOPED_TRACE(testing::Message() << c.size << " cells of value " << c.value);
    const MergeOutcome o = rules.Outcome(c.value, c.size);
    EXPECT_EQ(o.explodes, c.explodes);
    EXPECT_EQ(std::vector<int>(o.raise.begin(), o.raise.begin() + o.raiseSteps), c.raise);
    EXPECT_EQ(o.startCoins, c.startCoins);
    EXPECT_EQ(rules.ExtraCoins(c.size), c.startCoins);
    EXPECT_EQ(o.endCoins, c.endCoins);
    EXPECT_EQ(o.points, c.points);
    if (!c.explodes) {
      EXPECT_EQ(o.newValue(), c.raise.back());
    }
  }
  EXPECT_FALSE(rules.Merges(2));
  EXPECT_TRUE(rules.Merges(3));
  const BoardRules pairs{2, 5};
  EXPECT_TRUE(pairs.Merges(2));
  EXPECT_EQ(pairs.Outcome(3, 4).raise[2], 5);  // 4, then 6, capped at 5
  EXPECT_EQ(pairs.ExtraCoins(3), 4);
}

struct GroupCase {
  const char* what;
  Grid<int> values;
  Coords start;
  std::vector<Coords> group;
};

// Depth first in the neighbour order (right, left, up, down, then the two diagonals of the row).
TEST(BoardRulesTest, GroupSearch) {
  for (const GroupCase& c : std::vector<GroupCase>{
           {"a row from its left end", Board({{2, 2, 2, 0}}), {0, 0}, {{0, 0}, {1, 0}, {2, 0}}},
           {"a row from its middle", Board({{2, 2, 2, 0}}), {1, 0}, {{1, 0}, {2, 0}, {0, 0}}},
           {"other values stop it", Board({{2, 3, 2, 2}}), {2, 0}, {{2, 0}, {3, 0}}},
           {"through an even row's diagonal", Board({{0, 1}, {1, 0}}), {0, 0}, {{0, 0}, {1, 1}}},
           {"through an odd row's diagonal", Board({{1, 0}, {0, 1}, {0, 0}}), {1, 1}, {{1, 1}, {0, 2}}},
           {"the other diagonal is no neighbour", Board({{1, 0}, {0, 1}}), {1, 0}, {{1, 0}}},
           {"around a hole", Board({{1, x, 1}, {1, 1, 1}}), {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}},
           {"a free start finds nothing", Board({{0, 1, 1}}), {0, 0}, {}},
           {"off the board finds nothing", Board({{1, 1, 1}}), {3, 0}, {}},
           {"no position finds nothing", Board({{x, 1, 1}}), {0, 0}, {}},
       }) {
    SCOPED_TRACE(c.what);
    std::vector<Coords> group{{9, 9}};
    BoardRules{}.IdenticCells(c.values, c.start, group);
    EXPECT_EQ(group, c.group);
  }
}

TEST(BoardRulesTest, BlastPatchTakesTheCentreAndItsBoardNeighbours) {
  std::vector<Coords> patch;
  BoardRules::BlastPatch(Board({{1, 1, 1}, {1, 7, 1}, {1, 1, 1}}), {1, 1}, patch);
  EXPECT_EQ(patch, (std::vector<Coords>{{1, 1}, {2, 1}, {0, 1}, {1, 2}, {1, 0}, {0, 0}, {0, 2}}));
  // At the edge only positions of the board: of (0, 0)'s neighbours (1, 0), (0, 1) and (1, 1) the last is none.
  BoardRules::BlastPatch(Board({{0, 0, 0}, {0, x, 0}, {7, 0, 0}}), {0, 0}, patch);
  EXPECT_EQ(patch, (std::vector<Coords>{{0, 0}, {1, 0}, {0, 1}}));
}

TEST(BoardRulesTest, TheBoardIsFullWhenEveryPositionIsCounted) {
  EXPECT_FALSE(BoardRules::IsFull(29, 30));
  EXPECT_TRUE(BoardRules::IsFull(30, 30));
  EXPECT_TRUE(BoardRules::IsFull(31, 30));
  EXPECT_FALSE(BoardRules::IsFull(0, 0));  // no board yet
}

struct ChainCase {
  const char* what;
  Grid<int> before;
  Coords at;
  int merges;
  Grid<int> after;
};

TEST(BoardRulesTest, AChainMergesUntilNoGroupIsLeftOrTheTopValueExplodes) {
  for (const ChainCase& c : std::vector<ChainCase>{
           {"two equal cells stay", Board({{1, 1, 0}}), {1, 0}, 0, Board({{1, 1, 0}})},
           {"three merge into the arrived cell", Board({{1, 1, 1}}), {1, 0}, 1, Board({{0, 2, 0}})},
           {"the raised cell merges again", Board({{2, 2, 0}, {1, 1, 1}}), {1, 0}, 2, Board({{0, 0, 0}, {0, 3, 0}})},
           {"a made 7 next to two 7s explodes",
            Board({{1, 7, 7, 0}, {0, 6, 6, 6}, {0, 0, 0, 1}}),
            {2, 1},
            2,
            Board({{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}})},
           {"a free position merges nothing", Board({{1, 1, 0}}), {2, 0}, 0, Board({{1, 1, 0}})},
       }) {
    SCOPED_TRACE(c.what);
    Grid<int> values = c.before;
    EXPECT_EQ(BoardRules{}.Chain(values, c.at), c.merges);
    EXPECT_EQ(values, c.after);
  }
}

struct CentreCase {
  Coords centre;
  bool inner;
};

TEST(ContinuePatchTest, AnInnerCentreHasSixBoardPositionsAroundIt) {
  const Grid<int> values = Board({{1, 1, 1, x}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
  for (const CentreCase c : {CentreCase{{1, 1}, true}, CentreCase{{2, 1}, true}, CentreCase{{1, 2}, true},
                             CentreCase{{2, 2}, false}, CentreCase{{0, 2}, false}, CentreCase{{3, 3}, false}}) {
    SCOPED_TRACE(testing::Message() << c.centre.i << ", " << c.centre.j);
    EXPECT_EQ(ContinuePatch::IsInnerCentre(values, c.centre), c.inner);
  }
}

TEST(ContinuePatchTest, RandomDrawsFirstThenTheBestCentre) {
  const Grid<int> full = Board({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
  std::vector<std::pair<int, int>> asked;
  std::vector<int> answers{2, 1};
  const auto scripted = [&](int low, int high) {
    asked.push_back({low, high});
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  EXPECT_EQ(ContinuePatch::Choose(full, scripted), (Coords{2, 1}));
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 3}, {1, 3}}));

  // Every draw misses (it lands on an empty centre): the occupied inner centre that frees most is taken.
  Grid<int> values = full;
  values[1][1] = 0;
  int draws = 0;
  const auto onTheEmptyOne = [&](int, int) { return ++draws, 1; };
  EXPECT_EQ(ContinuePatch::Choose(values, onTheEmptyOne), (Coords{2, 2}));
  EXPECT_EQ(draws, 2 * ContinuePatch::randomTries);

  // No inner centre at all: the position whose neighbourhood holds most cells.
  const Grid<int> strip = Board({{0, 1, 1, 1, 0}});
  EXPECT_EQ(ContinuePatch::Choose(strip, onTheEmptyOne), (Coords{2, 0}));
}

}  // namespace
}  // namespace Zellory
