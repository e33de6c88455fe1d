/*
 * These tests check how layout text becomes a board: parsing and refusal of the text, the
 * neighbour order on the hexagon grid, and the build of tiles at their places. The first ones need
 * only the model functions, while those on LayoutsTest set a field type on the manager and let the
 * game controller build it. A board is given back with Exit before the next one is set up.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/model/ContinuePatch.h"
#include "board/model/FieldLayout.h"
#include "board/model/HexNeighbours.h"
#include "data/BoardTable.h"

namespace Zellory {
namespace {

TEST(FieldLayout, LinesAreColumnsAndDigitsAreRows) {
  const Grid<int> g = FieldLayout::Parse("0110\n1111\n0110");
  ASSERT_EQ(g.size(), 3u);
  ASSERT_EQ(g[0].size(), 4u);
  EXPECT_EQ(g[0], (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(g[1], (std::vector<int>{1, 1, 1, 1}));
  // Windows line ends and blank lines in between or at the end leave the grid unchanged.
  EXPECT_EQ(FieldLayout::Parse("0110\r\n1111\r\n\r\n\n0110\n"), g);
  EXPECT_EQ(FieldLayout::Parse("11\n1")[1], (std::vector<int>{1, 0}));  // a short line leaves rows empty
}

TEST(FieldLayout, RefusesWhatIsNotALayout) {
  EXPECT_EQ(FieldLayout::FormatError("0110\n1111"), "");
  // In order: empty text, only blank lines, no position at all, a foreign character, lines of
  // unequal length, one very long line and ten lines. Parse itself pads unequal lines, so
  // FormatError is what refuses them.
  for (const char* bad : {"", "\n\n", "000\n000", "11a1", "11\n111", "1111111111111", "1\n1\n1\n1\n1\n1\n1\n1\n1\n1"})
    EXPECT_NE(FieldLayout::FormatError(bad), "") << bad;
}

TEST(HexNeighbours, WalkInTheOneOrder) {
  // Row 1 is odd, so its diagonals lean to the lower column, here 0; in the even row 0 below they
  // lean to the higher one, which is why (1, 1) is a neighbour of (0, 0).
  const auto odd = HexNeighbours::Of(1, 1);
  EXPECT_EQ(std::vector<Coords>(odd.begin(), odd.end()),
            (std::vector<Coords>{{2, 1}, {0, 1}, {1, 2}, {1, 0}, {0, 0}, {0, 2}}));
  std::vector<Coords> inside;
  for (const Coords c : HexNeighbours::Of(0, 0))
    if (HexNeighbours::InGrid(c, 3, 3)) inside.push_back(c);
  EXPECT_EQ(inside, (std::vector<Coords>{{1, 0}, {0, 1}, {1, 1}}));
}

class LayoutsTest : public BoardTest {};

// Every authored board is a usable layout that a continue and the tutorial can work on.
TEST_F(LayoutsTest, EveryBoardIsPlayable) {
  ASSERT_EQ(BoardScene::Fields().fields.size(), BoardTable::count);
  for (std::size_t k = 0; k < BoardTable::count; ++k) {
    const FieldType& type = BoardScene::Fields().fields[k];
    SCOPED_TRACE(type.name);
    // The shape's enum value must equal the place in the list, so reordering one without the other
    // fails here.
    EXPECT_EQ(static_cast<std::size_t>(type.shape), k);
    ASSERT_EQ(FieldLayout::FormatError(type.field), "");
    int positions = 0;
    for (const auto& column : FieldLayout::Parse(type.field))
      for (const int d : column) positions += d != 0;

    manager->currentField = type;
    game->Exit();
    game->SetUpField();
    EXPECT_EQ(game->fieldCells(), positions);
    EXPECT_TRUE(game->IsWithinBoard(1, 1));
    EXPECT_TRUE(game->IsWithinBoard(1, 4));
    bool hasCentre = false;
    for (int i = 0; i < game->width(); ++i)
      for (int j = 0; j < game->height(); ++j)
        hasCentre = hasCentre || ContinuePatch::IsInnerCentre(game->Values(), {i, j});
    EXPECT_TRUE(hasCentre);
    // Centred in the holder, inside the canvas with room above and below.
    for (int i = 0; i < game->width(); ++i)
      for (int j = 0; j < game->height(); ++j) {
        if (!game->IsWithinBoard(i, j)) continue;
        const engine::Vec3 p = game->generator->CellPosition(i, j);
        // The canvas is 1080 wide, so its edge lies 540 from the centre; 48 is half the column
        // step of 96 and keeps the whole hexagon inside.
        EXPECT_LE(std::abs(p.x), 540 - 48);
        EXPECT_LE(std::abs(p.y), 530);
      }
  }
}

TEST_F(LayoutsTest, FullLayoutBuildsEveryPositionAndInvalidOneNothing) {
  UseBoard(Full(4, 5));
  game->SetUpField();
  EXPECT_EQ(game->fieldCells(), 20);
  EXPECT_EQ(game->width(), 4);
  EXPECT_EQ(game->height(), 5);
  game->Exit();
  // Counted after Exit has returned the tiles, so an equal count later shows that the refused
  // layout took none from the pool.
  const std::size_t idleTiles = Pool::field.size();

  UseBoard("11\n1x1");
  game->SetUpField();
  EXPECT_TRUE(Logged("is not built"));
  EXPECT_EQ(game->fieldCells(), 0);
  EXPECT_EQ(Pool::field.size(), idleTiles);
  // Zero cells on zero positions must not count as a full board.
  EXPECT_FALSE(game->CheckIfGameOver());
}

TEST_F(LayoutsTest, PositionsOfBoardAndPiece) {
  UseBoard(Full(3, 4));
  manager->currentField->startPosition = {10, 20, 0};
  const GenerateField& g = *game->generator;
  // Columns are 96 apart, rows 84, and even rows shift right by 48: (0, 0) gives 10 + 48 = 58, and
  // (2, 3), in an odd row, gives 10 + 192 = 202 and 20 + 252 = 272.
  EXPECT_EQ(g.CellPosition(0, 0), engine::Vec3(58, 20, 0));
  EXPECT_EQ(g.CellPosition(0, 1), engine::Vec3(10, 104, 0));
  EXPECT_EQ(g.CellPosition(2, 3), engine::Vec3(202, 272, 0));
  EXPECT_EQ(g.NextCellPosition(0, 0, 1), engine::Vec3(0, 0, 0));
  EXPECT_EQ(g.NextCellPosition(1, 0, 2), engine::Vec3(48, 0, 0));
}

}  // namespace
}  // namespace Zellory
