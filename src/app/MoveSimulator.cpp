/*
 * Tries placements on plain values, without the scene. Land keeps its result, while Try writes to
 * the same grid and then clears what it wrote.
 */
#include "app/MoveSimulator.h"

#include "board/model/BoardValues.h"

namespace Zellory {

MoveSimulator::MoveSimulator(Grid<int> values, BoardRules rules)
    : values_(std::move(values)), rules_(rules), free_(BoardValues::FreeCount(values_)) {}

int MoveSimulator::at(int i, int j) const { return BoardValues::At(values_, {i, j}); }

bool MoveSimulator::free(int i, int j) const { return at(i, j) == BoardValues::empty; }

int MoveSimulator::freeCount() const { return free_; }

int MoveSimulator::Land(const std::vector<std::pair<Coords, int>>& hexes) {
  // All values are set before any chain runs, so the first hexagon can merge with the second.
  for (const auto& [at, value] : hexes) BoardValues::Set(values_, at, value);
  int merges = 0;
  for (const auto& hex : hexes) merges += rules_.Chain(values_, hex.first);
  free_ = BoardValues::FreeCount(values_);
  return merges;
}

// The positions must be free beforehand, because the last loop sets them to empty.
MoveSimulator::Trial MoveSimulator::Try(const std::vector<std::pair<Coords, int>>& hexes) {
  for (const auto& [at, value] : hexes) BoardValues::Set(values_, at, value);
  bool merges = false;
  for (const auto& hex : hexes) {
    rules_.IdenticCells(values_, hex.first, group_);
    merges = merges || rules_.Merges(static_cast<int>(group_.size()));
  }
  // Without a merge the count is plain arithmetic: 10 free positions and two hexagons leave 8,
  // with no copy or recount.
  Trial trial{0, free_ - static_cast<int>(hexes.size())};
  if (merges) {
    scratch_ = values_;
    for (const auto& hex : hexes) trial.merges += rules_.Chain(scratch_, hex.first);
    trial.freeCount = BoardValues::FreeCount(scratch_);
  }
  for (const auto& hex : hexes) BoardValues::Set(values_, hex.first, BoardValues::empty);
  return trial;
}

}  // namespace Zellory
