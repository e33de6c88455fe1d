#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zellory {

// The lines the bots print: one JSON line per game and a summary of them all.
class BotReport {
 public:
  BotReport() = delete;

  struct Game {
    int score = 0, moves = 0, merges = 0;
    int highest = 0;  // the highest cell value seen, as a value (the face is 2 to its power)
    int coins = 0;
    std::optional<std::uint64_t> frames;  // left out where no frames run
    std::optional<std::string> record;    // the game's record as text, when asked for
  };

  // `number` counts from 1.
  static std::string Line(std::size_t number, const std::string& board, const Game& game);
  static std::string Summary(const std::string& board, const std::vector<Game>& games, double seconds);
};

}  // namespace Zellory
