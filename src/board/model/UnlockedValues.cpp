/*
 * Tracks how many entries of the value table are open to new pieces and copies that leading part
 * out with its weights.
 */
#include "board/model/UnlockedValues.h"

#include <algorithm>
#include <cstddef>

namespace Zellory {

int UnlockedValues::AfterSetting(int maxCellValue, int value, const std::vector<int>& values) {
  // At most one value is unlocked per call: from 2, setting a 5 gives 3. The last entry is taken
  // as the highest, so the table must be ascending.
  return !values.empty() && maxCellValue < value && values.back() >= value ? maxCellValue + 1 : maxCellValue;
}

void UnlockedValues::Choose(int maxCellValue, const std::vector<int>& values, const std::vector<float>& weights,
                            std::vector<int>& availableValues, std::vector<float>& availableWeights) {
  if (maxCellValue < 0) return;
  const std::size_t n = static_cast<std::size_t>(maxCellValue);
  // Each list is cut at its own length, so a count beyond the table takes all of it.
  const auto first = [n](const auto& all) { return static_cast<std::ptrdiff_t>(std::min(n, all.size())); };
  availableValues.assign(values.begin(), values.begin() + first(values));
  availableWeights.assign(weights.begin(), weights.begin() + first(weights));
}

}  // namespace Zellory
