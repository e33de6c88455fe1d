#pragma once
#include "scene/ScreensScene.h"

namespace Zellory {

// The main screen: title, the grid of board shapes and the home controls.
class ScreensMain {
 public:
  static void Build(engine::SceneObject& canvas, UIController& ui, ScreensScene::Screens& out);
};

}  // namespace Zellory
