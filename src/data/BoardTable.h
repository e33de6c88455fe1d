#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace Zellory {

// The boards of the game, one row per board shape in the order of the shapes: the key under which
// its game in progress is kept (the saved-game file is written in this order and holds no other
// boards), the name players see, how many cells it starts the bonus tip with, and its layout: one
// line per column (left to right), one digit per row (bottom to top), 1 marking a board position.
// Every board has the positions (1, 1) and (1, 4) of the tutorial's move and at least one inner
// position whose six neighbours are all on the board, where a continue can blast its patch.
class BoardTable {
 public:
  BoardTable() = delete;

  struct Row {
    std::string_view key;
    std::string_view name;
    int cellsToSpawn;
    std::string_view layout;
  };

  static constexpr auto rows = std::to_array<Row>({
      Row{"Hexagon", "Hexagon", 6,
          "00111000\n"
          "11111110\n"
          "11111111\n"
          "11111111\n"
          "11111111\n"
          "11111111\n"
          "01111111\n"
          "00011100\n"},
      Row{"Rectangle", "Rectangle", 10,
          "11111111111\n"
          "11111111111\n"
          "11111111111\n"
          "11111111111\n"
          "11111111111\n"
          "11111111111\n"
          "11111111111\n"},
      Row{"Square", "Square", 9,
          "111111111\n"
          "111111111\n"
          "111111111\n"
          "111111111\n"
          "111111111\n"
          "111111111\n"
          "111111111\n"
          "111111111\n"},
      Row{"Triangle", "Triangle", 6,
          "0110000000\n"
          "0111100000\n"
          "0111111000\n"
          "0111111110\n"
          "0111111111\n"
          "0111111100\n"
          "0111110000\n"
          "0111000000\n"
          "0100000000\n"},
      Row{"Cross", "Cross", 8,
          "111000000000\n"
          "111110000011\n"
          "011111101111\n"
          "000111111111\n"
          "000011111110\n"
          "001111111111\n"
          "111111000111\n"
          "111100000001\n"
          "110000000000\n"},
      Row{"CustomField_1", "Ring", 6,
          "00111000\n"
          "11111110\n"
          "11111111\n"
          "11100111\n"
          "11100111\n"
          "11111111\n"
          "01111111\n"
          "00011100\n"},
      Row{"CustomField_2", "Hourglass", 9,
          "111000000011\n"
          "111110001111\n"
          "111111111111\n"
          "111111111111\n"
          "111111111111\n"
          "111111011111\n"
          "111100000111\n"
          "110000000001\n"},
      Row{"CustomField_3", "Zigzag", 7,
          "111000000000\n"
          "111110000011\n"
          "111110000011\n"
          "111111101111\n"
          "010111111111\n"
          "000011111110\n"
          "000001111100\n"
          "000000111000\n"
          "000000010000\n"},
      Row{"CustomField_4", "Arch", 10,
          "11111111111\n"
          "11111111111\n"
          "11111111111\n"
          "00000011111\n"
          "00000011111\n"
          "00000011111\n"
          "11111111111\n"
          "11111111111\n"
          "11111111111\n"},
      Row{"CustomField_5", "Diamond", 6,
          "01100000000\n"
          "01111000000\n"
          "01111110000\n"
          "01111111100\n"
          "01111111111\n"
          "00011111111\n"
          "00000111111\n"
          "00000001111\n"
          "00000000011\n"},
      Row{"CustomField_6", "Honeycomb", 12,
          "11111011111\n"
          "11111111111\n"
          "11011111011\n"
          "11111111111\n"
          "11111011111\n"
          "11111111111\n"
          "11011111011\n"
          "11111111111\n"
          "11111011111\n"},
  });
  static constexpr std::size_t count = rows.size();

  static constexpr std::array<std::string_view, count> Keys() {
    std::array<std::string_view, count> keys{};
    for (std::size_t k = 0; k < count; ++k) keys[k] = rows[k].key;
    return keys;
  }
};

}  // namespace Zellory
