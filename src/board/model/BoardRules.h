#pragma once
#include <functional>
#include <vector>

#include "board/model/Coords.h"
#include "board/model/Grid.h"
#include "board/model/MergeOutcome.h"

namespace Zellory {

// The merge rules over plain board values: the group search, what a merge of a group decides, the
// top-value explosion's positions, the full-board test, and a whole chain of merges played at once.
struct BoardRules {
  int identicCells = 3;
  int maxValue = 7;

  // The cells of the start cell's value connected to it, found depth first in the neighbour order:
  // the start cell first, then each neighbour's whole walk before the next neighbour's. `group` is
  // cleared first; nothing is found on a free position or off the board.
  void IdenticCells(const Grid<int>& values, Coords start, std::vector<Coords>& group) const;
  bool Merges(int groupSize) const { return groupSize >= identicCells; }
  // Coins for the cells beyond `identicCells`, paid when the flights start.
  int ExtraCoins(int groupSize) const;
  MergeOutcome Outcome(int value, int groupSize) const;
  // The centre, then each of its neighbours (in neighbour order) that is a board position.
  static void BlastPatch(const Grid<int>& values, Coords centre, std::vector<Coords>& patch);
  static bool IsFull(int cellsOnField, int fieldCells) { return fieldCells > 0 && cellsOnField >= fieldCells; }
  // One merge of a chain as it is made: the receiving cell, its value before, the group (receiver
  // first), what it decides and, for the top value, the patch the explosion clears.
  struct Merge {
    Coords at;
    int value;
    const std::vector<Coords>& group;
    const MergeOutcome& outcome;
    const std::vector<Coords>& blast;
  };
  // Merges at `at` until no group is left or the top value explodes, at once; returns the merges made.
  // `onMerge` hears each merge, in order, after the values have changed.
  int Chain(Grid<int>& values, Coords at, const std::function<void(const Merge&)>& onMerge = {}) const;
};

}  // namespace Zellory
