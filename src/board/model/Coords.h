#pragma once

namespace Zellory {

// A board position: column i, row j.
struct Coords {
  int i = 0;
  int j = 0;

  constexpr Coords() = default;
  constexpr Coords(int i_, int j_) : i(i_), j(j_) {}
  constexpr bool operator==(const Coords&) const = default;
};

}  // namespace Zellory
