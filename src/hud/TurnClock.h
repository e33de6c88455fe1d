#pragma once
#include "platform/core/Component.h"

namespace Zellory {

class RotationMatrix;

// Runs a RotationMatrix's time on with the game clock while its object is shown.
class TurnClock : public engine::Component {
 public:
  RotationMatrix* target = nullptr;

 protected:
  void Update() override;
};

}  // namespace Zellory
