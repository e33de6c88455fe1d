#include "app/MoveSimulator.h"

#include <algorithm>

namespace Zellory {

MoveSimulator::MoveSimulator(int width, int height, std::vector<int> values, int topValue, int identic)
    : width_(width), height_(height), values_(std::move(values)), top_(topValue), identic_(identic) {}

int MoveSimulator::at(int i, int j) const {
  if (i < 0 || j < 0 || i >= width_ || j >= height_) return -1;
  return values_[std::size_t(i * height_ + j)];
}

int MoveSimulator::freeCount() const { return int(std::count(values_.begin(), values_.end(), 0)); }

std::vector<std::pair<int, int>> MoveSimulator::Neighbours(int i, int j) {
  const bool odd = j % 2 != 0;
  return {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}, odd ? std::pair{i - 1, j - 1} : std::pair{i + 1, j + 1},
          odd ? std::pair{i - 1, j + 1} : std::pair{i + 1, j - 1}};
}

void MoveSimulator::Group(int i, int j, int value, std::vector<std::pair<int, int>>& out, std::vector<bool>& seen) const {
  if (at(i, j) != value) return;
  const std::size_t k = std::size_t(i * height_ + j);
  if (seen[k]) return;
  seen[k] = true;
  out.push_back({i, j});
  for (auto [a, b] : Neighbours(i, j)) Group(a, b, value, out, seen);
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
      for (auto [a, b] : Neighbours(i, j))
        if (at(a, b) > 0) cell(a, b) = 0;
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
