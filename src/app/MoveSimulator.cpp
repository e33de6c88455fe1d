#include "app/MoveSimulator.h"

#include "board/model/BoardValues.h"

namespace Zellory {

MoveSimulator::MoveSimulator(Grid<int> values, BoardRules rules) : values_(std::move(values)), rules_(rules) {}

int MoveSimulator::at(int i, int j) const { return BoardValues::At(values_, {i, j}); }

bool MoveSimulator::free(int i, int j) const { return at(i, j) == BoardValues::empty; }

int MoveSimulator::freeCount() const { return BoardValues::FreeCount(values_); }

int MoveSimulator::Land(const std::vector<std::pair<Coords, int>>& hexes) {
  for (const auto& [at, value] : hexes) BoardValues::Set(values_, at, value);
  int merges = 0;
  for (const auto& hex : hexes) merges += rules_.Chain(values_, hex.first);
  return merges;
}

}  // namespace Zellory
