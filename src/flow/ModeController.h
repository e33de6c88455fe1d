#pragma once
#include <vector>

#include "board/Field.h"
#include "flow/ActionButton.h"
#include "platform/core/Component.h"

namespace Zellory {

// Hands the board type of a chosen shape to the game manager.
class ModeController : public engine::Component {
 public:
  const Field* fields = nullptr;

  // Every started mode controller appends its board types; the first entry of a shape wins.
  static inline std::vector<FieldType> currentModefields;

  static void GetCurrentShape(Shape shape, ActionButton thisAction);
  // The board type of `shape`; nullptr when no controller has one.
  static const FieldType* Find(Shape shape);

 protected:
  void Start() override;
};

}  // namespace Zellory
