#pragma once
#include <string>

#include "board/OpenState.h"
#include "board/Shape.h"
#include "platform/core/Vec3.h"
#include "platform/ui/Picture.h"

namespace Zellory {

// One board shape as authored: its layout text (one line per column, one digit per row, non-zero
// digits are board positions) and where the board and the next piece sit in their holders.
struct FieldType {
  OpenState openState = OpenState::Open;
  std::string name = "field";
  Shape shape = Shape::Hexagon;
  std::string field;
  engine::Vec3 nextCellStartPosition{};
  engine::Vec3 startPosition{};
  engine::Vec3 scale = engine::Vec3::One();
  engine::Picture fieldView{};
  int cellsToSpawn = 0;
};

}  // namespace Zellory
