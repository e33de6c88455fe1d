#pragma once
#include "scene/ScreensScene.h"

namespace Zellory {

// The game-over screen: title, the three results, the continue-for-coins offer, restart and home.
class ScreensGameOver {
 public:
  static void Build(engine::SceneObject& canvas, UIController& ui, ScreensScene::Screens& out);
};

}  // namespace Zellory
