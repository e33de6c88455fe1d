#pragma once
#include "platform/core/Component.h"

namespace engine {
class SceneObject;
}

namespace Zellory {

class HexagonController;

// Dresses a hexagon of the top value as the prize it is: its shine shows exactly while the hexagon
// holds the last value of its value table.
class TopCellShine : public engine::Component {
 public:
  HexagonController* cell = nullptr;
  engine::SceneObject* shine = nullptr;

  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Zellory
