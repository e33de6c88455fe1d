#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/BotReport.h"

namespace Zellory {

// Plays whole greedy games by the board's rules without the scene (see SimulatedGame), spread over
// threads, and prints the bot's lines in game order (frames left out: no frames run).
class BalanceHarness {
 public:
  // Game `k` (from 0) of `games` on the board with key `board`; the same seed plays the same games
  // on any number of threads.
  static std::vector<BotReport::Game> Play(const std::string& board, std::uint64_t seed, std::size_t games,
                                           unsigned threads, bool records = false);
  // Plays and prints; returns the exit code.
  static int Run(const std::string& board, std::uint64_t seed, std::size_t games, std::ostream& out,
                 bool records = false);
};

}  // namespace Zellory
