#pragma once
#include "platform/core/Component.h"

namespace engine {
class SceneObject;
}

namespace Zellory {

// Shows its hint while the hammer is armed, so the player knows what the markers are for.
class HammerHint : public engine::Component {
 public:
  engine::SceneObject* hint = nullptr;

 protected:
  void Update() override;
};

}  // namespace Zellory
