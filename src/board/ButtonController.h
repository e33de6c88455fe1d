#pragma once
#include "platform/core/Component.h"

namespace engine {
class Button;
class HitArea;
}  // namespace engine

namespace Zellory {

// A back-field tile: marks one board position. Its hit area is found by the fit test of a dragged
// hexagon; it is switched off while a cell stands on the tile.
class ButtonController : public engine::Component {
 public:
  int i = 0;
  int j = 0;
  engine::HitArea* hitArea = nullptr;  // found on the object when not set
  engine::Button* button = nullptr;    // found on the object when not set

  // The tile's click handler; a tap on a tile does nothing.
  void MovingCell() {}

 protected:
  void Awake() override;
};

}  // namespace Zellory
