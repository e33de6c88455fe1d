#pragma once
#include <string>
#include <string_view>

#include "board/model/Grid.h"

namespace Zellory {

// Reads layout texts. Lines (split at LF and CR, empty ones dropped) are columns; the first line's
// length is the number of rows; each digit on its own marks a board position when it is not 0.
class FieldLayout {
 public:
  static Grid<int> Parse(std::string_view text);
  // Empty when the text is a usable layout; otherwise what is wrong with it.
  static std::string FormatError(std::string_view text);
};

}  // namespace Zellory
