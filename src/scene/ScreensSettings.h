#pragma once

namespace engine {
class SceneObject;
}

namespace Zellory {

class UIController;

// The settings panel with its sound, music and language controls and links, and the popups opened
// from it: the tutorial menu, the language choice and the privacy policy.
class ScreensSettings {
 public:
  static void Build(engine::SceneObject& panels, UIController& ui);
};

}  // namespace Zellory
