#pragma once
#include "board/FieldType.h"
#include "flow/ActionButton.h"
#include "platform/core/Component.h"

namespace Zellory {

// A main-screen button that plays, or resets and plays, the board of one shape.
class ModeButton : public engine::Component {
 public:
  Shape thisShape = Shape::Hexagon;
  ActionButton thisAction = ActionButton::Play;

  void ChooseField();

 protected:
  void Start() override;
};

}  // namespace Zellory
