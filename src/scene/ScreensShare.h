#pragma once

namespace engine {
class SceneObject;
}

namespace Zellory {

class ScreenshotManager;

// The share card on its own canvas, the note that says where its picture went, and the manager that
// makes and shares it.
class ScreensShare {
 public:
  static ScreenshotManager& Build(engine::SceneObject& popups);
};

}  // namespace Zellory
