#pragma once
#include <algorithm>
#include <cstddef>

namespace Zellory {

// The ranges of the numbers read from the saved-game file and the preferences store. The caps leave
// room below the 32-bit limit, so a gain added on top of a capped value never overflows; the setters
// then saturate at the cap.
struct DataLimits {
  static constexpr int maxScore = 2'000'000'000;
  static constexpr int maxCoins = 2'000'000'000;
  static constexpr int maxLevel = 1'000'000;  // the highest price stays far below the 32-bit limit
  static constexpr int maxCount = 1'000'000'000;
  // The board's top value comes with the scene; the restore refuses cells above it.
  static constexpr int maxCellValue = 30;
  // A game record's text: 64 KiB of bytes in base64.
  static constexpr std::size_t maxRecordText = 87382;

  static constexpr int Clamp(int value, int high) { return std::clamp(value, 0, high); }
};

}  // namespace Zellory
