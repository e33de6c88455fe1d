#pragma once
#include <vector>

#include "board/model/Grid.h"

namespace Zellory {

class HexagonController;

// Links a merging group into a tree: every equal neighbour of a cell that has no parent yet flies
// into that cell; the receiving cell is the root and never gets a parent.
class MergeTree {
 public:
  static void Link(const Grid<HexagonController*>& cells, HexagonController& current, const HexagonController* root);
};

}  // namespace Zellory
