#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace Zellory {

class QueueCellController;

// Scales the board area so that the board in play uses the space its parent leaves between the top
// bar and the booster row, up to `largest`; a dragged piece takes the same scale as the board.
class BoardFit : public engine::Component {
 public:
  float topReserve = 0;     // canvas units kept free at the top of the parent
  float bottomReserve = 0;  // and at its bottom
  float sideMargin = 0;
  float largest = 1;
  engine::Vec2 cell{96, 84};           // column and row steps of the board, in board units
  engine::Vec2 cellExtent{92, 106};    // one cell
  engine::Transform* board = nullptr;  // the board holder inside this area
  QueueCellController* queue = nullptr;

 protected:
  void Update() override;

 private:
  void Fit();
  std::string fittedKey;
  engine::Vec2 fittedFor{};
};

}  // namespace Zellory
