#pragma once

namespace Zellory {

// One occupied place of a saved board.
struct CellProperties {
  CellProperties(int i_, int j_, int value_) : i(i_), j(j_), value(value_) {}
  bool operator==(const CellProperties&) const = default;

  int i;
  int j;
  int value;
};

}  // namespace Zellory
