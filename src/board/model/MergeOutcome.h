#pragma once
#include <array>

namespace Zellory {

// What one merge of a group decides: the values the receiving cell takes one after another (each
// setting counts for the highest value reached), or the top-value explosion; the coins paid when the
// flights start and when the merge is resolved; the points it scores.
struct MergeOutcome {
  bool explodes = false;
  std::array<int, 3> raise{};
  int raiseSteps = 0;
  int startCoins = 0;
  int endCoins = 0;
  int points = 0;

  int newValue() const { return raiseSteps > 0 ? raise[static_cast<std::size_t>(raiseSteps - 1)] : 0; }
};

}  // namespace Zellory
