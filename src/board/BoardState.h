#pragma once
#include <nlohmann/json.hpp>

namespace Zellory {

// The board as one JSON object, for the scripted driver: the grid as columns of values (0 empty,
// -1 no board position), the queued piece, the counters and the player's numbers.
class BoardState {
 public:
  static nlohmann::json ToJson();
};

}  // namespace Zellory
