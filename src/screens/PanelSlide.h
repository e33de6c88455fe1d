#pragma once
#include "platform/core/SceneObject.h"

namespace Zellory {

class UIController;

// The one slide tween every menu and popup opens and closes through, the input switch of the game
// screens under them, and whether a base panel (settings or shop) lies under the popups.
class PanelSlide {
 public:
  explicit PanelSlide(UIController& owner) : ui(owner) {}

  // Plays the slide with `handler` as its only completion handler.
  void Play(bool forward, void (UIController::*handler)());
  // Opens `panel` over the locked game screens, and closes what was opened, with the slide.
  void SlideIn(engine::SceneObject* panel, void (UIController::*handler)());
  void SlideOut(void (UIController::*handler)());
  void InputOn(bool on);
  bool InputIsOn() const;
  bool open() const { return baseOpen; }
  void open(bool on) { baseOpen = on; }

 private:
  UIController& ui;
  bool baseOpen = false;
};

}  // namespace Zellory
