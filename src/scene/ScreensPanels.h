#pragma once
#include "scene/ScreensScene.h"

namespace Zellory {

// The input blocker and every menu and popup, inside one container that the panel tween slides in
// and out.
class ScreensPanels {
 public:
  static void Build(engine::SceneObject& canvas, UIController& ui, ScreensScene::Screens& out);
};

}  // namespace Zellory
