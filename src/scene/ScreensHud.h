#pragma once
#include "scene/ScreensScene.h"

namespace Zellory {

// The in-game overlay: score, best score and coins, the booster bar with the pause control, the combo
// banner, the floating coin label and the tutorial hints.
class ScreensHud {
 public:
  static void Build(engine::SceneObject& canvas, UIController& ui, ScreensScene::Screens& out);
};

}  // namespace Zellory
