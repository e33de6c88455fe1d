#pragma once
#include <optional>
#include <string>

#include "data/SeedTicket.h"

namespace Zellory {

// The player's best game as the leaderboard takes it: the score its kept record plays to, with the
// record and its seed's ticket. A best without a kept game cannot be shown to be one and waits for the
// next lost game.
struct BestGame {
  int score = 0;
  std::string record;
  std::optional<SeedTicket> ticket;

  // The highest of the boards' kept best games that play to their end; nothing when none does.
  static std::optional<BestGame> Highest();
};

}  // namespace Zellory
