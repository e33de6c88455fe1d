#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "board/Shape.h"

namespace Zellory {

// An authored board: its shape, the name shown for it, how many cells it starts the bonus tip
// with, and its layout text.
struct BoardLayout {
  Shape shape;
  std::string_view name;
  int cellsToSpawn;
  std::string_view text;
};

// The eleven boards of the game, in the order of the shapes.
class BoardLayouts {
 public:
  static constexpr std::size_t count = static_cast<std::size_t>(Shape::enumLength);
  static const std::array<BoardLayout, count>& All();
};

}  // namespace Zellory
