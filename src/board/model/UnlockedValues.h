#pragma once
#include <vector>

namespace Zellory {

// Which cell values new pieces may hold: the first `MaxCellValue` entries of the board's value table
// and their weights. A game starts with two; a cell set to a value above the highest unlocked one
// (and in the table) unlocks one more.
class UnlockedValues {
 public:
  UnlockedValues() = delete;

  static constexpr int atStart = 2;
  // The board's value table and the relative weights with which new pieces draw each entry.
  static inline const std::vector<int> table{1, 2, 3, 4, 5, 6, 7};
  // Small values stay common: the two first unlocked values come about 57 : 43.
  static inline const std::vector<float> weights{34, 26, 18, 11, 6, 3, 2};

  // The unlocked count after a cell is set to `value`.
  static int AfterSetting(int maxCellValue, int value, const std::vector<int>& values);
  // The first `maxCellValue` entries of `values` and of `weights` (a negative count changes nothing).
  static void Choose(int maxCellValue, const std::vector<int>& values, const std::vector<float>& weights,
                     std::vector<int>& availableValues, std::vector<float>& availableWeights);
};

}  // namespace Zellory
