#include "app/MoveSimulator.h"

#include <algorithm>

#include "board/HexNeighbours.h"

namespace Zellory {

MoveSimulator::MoveSimulator(int width, int height, std::vector<int> values, int topValue, int identic)
    : width_(width), height_(height), values_(std::move(values)), top_(topValue), identic_(identic) {}

int MoveSimulator::at(int i, int j) const {
  if (i < 0 || j < 0 || i >= width_ || j >= height_) return -1;
  return values_[std::size_t(i * height_ + j)];
}

int MoveSimulator::freeCount() const { return int(std::count(values_.begin(), values_.end(), 0)); }

void MoveSimulator::Group(int i, int j, int value, std::vector<std::pair<int, int>>& out, std::vector<bool>& seen) const {
  if (at(i, j) != value) return;
  const std::size_t k = std::size_t(i * height_ + j);
  if (seen[k]) return;
  seen[k] = true;
  out.push_back({i, j});
  for (Coords n : HexNeighbours::Of(i, j)) Group(n.i, n.j, value, out, seen);
}

int MoveSimulator::Chain(int i, int j) {
  int merges = 0;
  for (;;) {
    const int v = at(i, j);
    if (v <= 0) return merges;
    std::vector<std::pair<int, int>> group;
    std::vector<bool> seen(values_.size(), false);
    Group(i, j, v, group, seen);
    const int n = int(group.size());
    if (n < identic_) return merges;
    ++merges;
    for (std::size_t k = 1; k < group.size(); ++k) cell(group[k].first, group[k].second) = 0;
    if (v == top_) {
      cell(i, j) = 0;
      for (Coords near : HexNeighbours::Of(i, j))
        if (at(near.i, near.j) > 0) cell(near.i, near.j) = 0;
      return merges;
    }
    cell(i, j) = std::min(v + 1 + (n - identic_), top_);
  }
}

int MoveSimulator::Land(const std::vector<std::pair<std::pair<int, int>, int>>& hexes) {
  for (const auto& [pos, value] : hexes) cell(pos.first, pos.second) = value;
  int merges = 0;
  for (const auto& h : hexes) merges += Chain(h.first.first, h.first.second);
  return merges;
}

}  // namespace Zellory
