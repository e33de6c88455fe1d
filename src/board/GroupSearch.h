#pragma once
#include <vector>

#include "board/Grid.h"

namespace Zellory {

class HexagonController;

// The group of equal cells connected to a start cell, found depth first in the neighbour order:
// the start cell first, then each neighbour's whole walk before the next neighbour's.
class GroupSearch {
 public:
  // Appends to `group`; every cell met (of any value) is added to `used`.
  static void Collect(const Grid<HexagonController*>& cells, int i, int j, int value,
                      std::vector<HexagonController*>& used, std::vector<HexagonController*>& group);
};

}  // namespace Zellory
