/*
 * Holds the authored boards as text, one record for each Shape, with the name to show and the
 * number of cells to spawn. The text is a picture of the board turned on its side: a line is a
 * column, and the place of a digit in it is the row. For example, the Hexagon's first line,
 * 00111000, puts rows 2, 3 and 4 of column 0 on the board.
 */
#include "scene/BoardLayouts.h"

namespace Zellory {

// One line per column (left to right), one digit per row (bottom to top); 1 marks a board position.
// Every board has the positions (1, 1) and (1, 4) of the tutorial's move and at least one inner
// position whose six neighbours are all on the board, where a continue can blast its patch.
const std::array<BoardLayout, BoardLayouts::count>& BoardLayouts::All() {
  // Built once, on the first call. The size comes from the Shape enum, so a new shape without an
  // entry here would compile and leave a last record with empty text. The lines of one board have
  // equal length. Row 0 is empty throughout Triangle and Diamond: their column 1 fills rows 1 to
  // 4, and dropping the empty row would shift it to 0 to 3 and lose (1, 4).
  static const std::array<BoardLayout, count> layouts{{
      {Shape::Hexagon, "Hexagon", 6,
       "00111000\n"
       "11111110\n"
       "11111111\n"
       "11111111\n"
       "11111111\n"
       "11111111\n"
       "01111111\n"
       "00011100\n"},
      {Shape::Rectangle, "Rectangle", 10,
       "11111111111\n"
       "11111111111\n"
       "11111111111\n"
       "11111111111\n"
       "11111111111\n"
       "11111111111\n"
       "11111111111\n"},
      {Shape::Square, "Square", 9,
       "111111111\n"
       "111111111\n"
       "111111111\n"
       "111111111\n"
       "111111111\n"
       "111111111\n"
       "111111111\n"
       "111111111\n"},
      {Shape::Triangle, "Triangle", 6,
       "0110000000\n"
       "0111100000\n"
       "0111111000\n"
       "0111111110\n"
       "0111111111\n"
       "0111111100\n"
       "0111110000\n"
       "0111000000\n"
       "0100000000\n"},
      {Shape::Cross, "Cross", 8,
       "111000000000\n"
       "111110000011\n"
       "011111101111\n"
       "000111111111\n"
       "000011111110\n"
       "001111111111\n"
       "111111000111\n"
       "111100000001\n"
       "110000000000\n"},
      {Shape::CustomField_1, "Ring", 6,
       "00111000\n"
       "11111110\n"
       "11111111\n"
       "11100111\n"
       "11100111\n"
       "11111111\n"
       "01111111\n"
       "00011100\n"},
      {Shape::CustomField_2, "Hourglass", 9,
       "111000000011\n"
       "111110001111\n"
       "111111111111\n"
       "111111111111\n"
       "111111111111\n"
       "111111011111\n"
       "111100000111\n"
       "110000000001\n"},
      {Shape::CustomField_3, "Zigzag", 7,
       "111000000000\n"
       "111110000011\n"
       "111110000011\n"
       "111111101111\n"
       "010111111111\n"
       "000011111110\n"
       "000001111100\n"
       "000000111000\n"
       "000000010000\n"},
      {Shape::CustomField_4, "Arch", 10,
       "11111111111\n"
       "11111111111\n"
       "11111111111\n"
       "00000011111\n"
       "00000011111\n"
       "00000011111\n"
       "11111111111\n"
       "11111111111\n"
       "11111111111\n"},
      {Shape::CustomField_5, "Diamond", 6,
       "01100000000\n"
       "01111000000\n"
       "01111110000\n"
       "01111111100\n"
       "01111111111\n"
       "00011111111\n"
       "00000111111\n"
       "00000001111\n"
       "00000000011\n"},
      {Shape::CustomField_6, "Honeycomb", 12,
       "11111011111\n"
       "11111111111\n"
       "11011111011\n"
       "11111111111\n"
       "11111011111\n"
       "11111111111\n"
       "11011111011\n"
       "11111111111\n"
       "11111011111\n"},
  }};
  // The array and the literals its views point to live until the program ends, so callers may keep
  // the reference.
  return layouts;
}

}  // namespace Zellory
