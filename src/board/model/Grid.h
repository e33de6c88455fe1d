#pragma once
#include <vector>

namespace Zellory {

// A board-sized 2-D array indexed [i][j] (column, row).
template <class T>
using Grid = std::vector<std::vector<T>>;

template <class T>
Grid<T> MakeGrid(int width, int height, T fill = T{}) {
  return Grid<T>(static_cast<std::size_t>(width), std::vector<T>(static_cast<std::size_t>(height), fill));
}

}  // namespace Zellory
