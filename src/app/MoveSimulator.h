#pragma once
#include <utility>
#include <vector>

namespace Zellory {

// A quick model of the board's merge rules for the bot: values per position (-1 no position,
// 0 empty), landing hexagons and chaining merges up to the top value's explosion.
class MoveSimulator {
 public:
  MoveSimulator(int width, int height, std::vector<int> values, int topValue = 7, int identic = 3);

  int at(int i, int j) const;
  bool free(int i, int j) const { return at(i, j) == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  int freeCount() const;
  // Lands the hexagons (position and value) in order and runs their merges; returns the merges made.
  int Land(const std::vector<std::pair<std::pair<int, int>, int>>& hexes);

 private:
  int Chain(int i, int j);
  void Group(int i, int j, int value, std::vector<std::pair<int, int>>& out, std::vector<bool>& seen) const;
  int& cell(int i, int j) { return values_[std::size_t(i * height_ + j)]; }

  int width_, height_;
  std::vector<int> values_;
  int top_, identic_;
};

}  // namespace Zellory
