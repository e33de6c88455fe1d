#pragma once
#include "board/FieldType.h"
#include "board/model/Grid.h"
#include "platform/core/Vec3.h"

namespace Zellory {

class ButtonController;

// Builds the back-field tiles of the current board and converts grid positions into anchored
// positions in the board holder and the next-piece holder. The current board is read from the game
// manager whenever it is needed, so several instances agree.
class GenerateField {
 public:
  FieldType currentField;
  float sizeW = 96;
  float sizeH = 84;
  int width = 0;
  int height = 0;

  // One tile per board position, from the pool; adds each to the board controller's count of
  // positions. An invalid layout is refused with a logged error and gives an empty grid.
  Grid<ButtonController*> SetUpField();
  Grid<int> Parse() const;
  engine::Vec3 CellPosition(int i, int j) const;
  engine::Vec3 NextCellPosition(int i, int j, int count = 1) const;

 private:
  const FieldType& CurrentField() const;
};

}  // namespace Zellory
