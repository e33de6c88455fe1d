#pragma once
#include "platform/core/Component.h"

namespace engine {

class SceneObject;

// A group of interface elements with one alpha, one interactable flag and one input switch.
// Nested groups combine: alphas multiply, and any group above that is off switches the others off,
// unless a group ignores its parents.
class ButtonGroup : public Component {
 public:
  ButtonGroup() : Component(DrawRole::Group) {}
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Combined state of the groups on `object` and above it.
  static bool AllowsInteraction(const SceneObject& object);
  static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace engine
