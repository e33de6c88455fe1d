#pragma once
#include "platform/core/SceneObject.h"

namespace Zellory {

// Shows, hides and asks about the screens' objects; panels the scene does not have yet are simply absent.
class ScreenObject {
 public:
  ScreenObject() = delete;

  static void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
  }
  static bool IsActive(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }
};

}  // namespace Zellory
