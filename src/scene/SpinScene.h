#pragma once

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

namespace Zellory {

class Booster;
class SpinController;
class UIController;

// The spin-wheel popup: the wheel of eight gift segments under a fixed arrow, the spin and the
// watch-a-video buttons, the spin counter, and the gifts that fly to the game's counters.
class SpinScene {
 public:
  struct Targets {
    engine::SceneObject* inGameUI = nullptr;
    engine::Canvas* buttonsCanvas = nullptr;
    engine::SceneObject* coin = nullptr;
    Booster* hammer = nullptr;
    Booster* undo = nullptr;
    Booster* bin = nullptr;
  };
  // Builds the popup inside the container of the panel tween.
  static SpinController& Build(engine::SceneObject& panels, UIController& ui, const Targets& targets);
};

}  // namespace Zellory
