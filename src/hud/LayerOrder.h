#pragma once
#include <string>

#include "platform/core/Component.h"

namespace Zellory {

// Puts what its object's renderer (a canvas) draws on a sorting layer and at an order within it:
// the wheel's flying gift above every screen, bursts of particles above the board, pop-up labels
// above the bursts.
class LayerOrder : public engine::Component {
 public:
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";

 protected:
  void Start() override;
};

}  // namespace Zellory
