/*
 * Finds groups of equal cells and plays merges on a grid until nothing more merges. Chain drives
 * the rest: it collects the group, empties all of it but the receiving cell, asks Outcome what the
 * merge yields, and then either raises that cell or clears the patch around it.
 */
#include "board/model/BoardRules.h"

#include <algorithm>

#include "board/model/BoardValues.h"
#include "board/model/HexNeighbours.h"
#include "data/GameConfig.h"

namespace Zellory {

namespace {

void Walk(const Grid<int>& values, Coords at, int value, std::vector<Coords>& group) {
  // The search through the group ends the recursion, as neighbours lead back to one another.
  if (BoardValues::At(values, at) != value || std::find(group.begin(), group.end(), at) != group.end()) return;
  group.push_back(at);
  for (const Coords n : HexNeighbours::Of(at.i, at.j)) Walk(values, n, value, group);
}

}  // namespace

void BoardRules::IdenticCells(const Grid<int>& values, Coords start, std::vector<Coords>& group) const {
  group.clear();
  const int value = BoardValues::At(values, start);
  // A walk for noPosition would never end, because everything outside the grid reads as that
  // value.
  if (value > BoardValues::empty) Walk(values, start, value, group);
}

int BoardRules::ExtraCoins(int groupSize) const {
  const int extra = groupSize - identicCells;
  // With three needed, a group of 3 pays 0, of 4 pays 4 and of 5 pays 5.
  return extra >= 1 ? extra + 3 : 0;
}

MergeOutcome BoardRules::Outcome(int value, int groupSize) const {
  MergeOutcome outcome;
  const int extra = groupSize - identicCells;
  outcome.startCoins = ExtraCoins(groupSize);
  // A group of 5 with value 3 gives (2 + 1) * 8 = 24. The range check keeps the shift within an
  // int.
  outcome.points = (extra + 1) * (value >= 0 && value < 31 ? 1 << value : 0);
  if (value == maxValue) {
    outcome.explodes = true;
    outcome.endCoins = GameConfig::combine7Bonus;
    return outcome;
  }
  outcome.raise[0] = value + 1;
  outcome.raiseSteps = 1;
  // With a top value of 7, five 2s raise to 3, then 5; five 5s raise to 6, then 8, then back to 7.
  if (extra >= 1 && value + 1 < maxValue) {
    outcome.raise[1] = value + 1 + extra;
    outcome.raiseSteps = 2;
    if (outcome.raise[1] > maxValue) {
      outcome.raise[2] = maxValue;
      outcome.raiseSteps = 3;
    }
  }
  if (outcome.newValue() == maxValue) outcome.endCoins = GameConfig::make7Bonus;
  return outcome;
}

void BoardRules::BlastPatch(const Grid<int>& values, Coords centre, std::vector<Coords>& patch) {
  patch.clear();
  patch.push_back(centre);
  for (const Coords n : HexNeighbours::Of(centre.i, centre.j))
    if (BoardValues::IsPosition(values, n)) patch.push_back(n);
}

int BoardRules::Chain(Grid<int>& values, Coords at, const std::function<void(const Merge&)>& onMerge) const {
  // Reused between calls on a thread, so onMerge must copy what it keeps and must not call Chain
  // itself.
  thread_local std::vector<Coords> group;
  thread_local std::vector<Coords> blast;
  int merges = 0;
  for (;;) {
    const int value = BoardValues::At(values, at);
    IdenticCells(values, at, group);
    const int n = static_cast<int>(group.size());
    if (!Merges(n)) return merges;
    ++merges;
    // Starts at 1 because group[0] is the receiving cell.
    for (std::size_t k = 1; k < group.size(); ++k) BoardValues::Set(values, group[k], BoardValues::empty);
    const MergeOutcome outcome = Outcome(value, n);
    blast.clear();
    if (outcome.explodes) {
      BlastPatch(values, at, blast);
      for (const Coords c : blast)
        if (BoardValues::IsOccupied(values, c)) BoardValues::Set(values, c, BoardValues::empty);
    } else {
      BoardValues::Set(values, at, outcome.newValue());
    }
    if (onMerge) onMerge({at, value, group, outcome, blast});
    if (outcome.explodes) return merges;
  }
}

}  // namespace Zellory
