#pragma once
#include "flow/State.h"

namespace Zellory {

class UIController;
class PanelSlide;

// The spin wheel's popup, which grows in with its own scale tween and sends the game back to the
// state it was opened from.
class SpinPopup {
 public:
  SpinPopup(UIController& owner, PanelSlide& panelSlide) : ui(owner), slide(panelSlide) {}

  void ShowSpin();
  void CloseSpinPopup();
  // The scale tween's completion handler.
  void StopSpinScaleAnim();

 private:
  UIController& ui;
  PanelSlide& slide;
  State oldState = State::MAIN_MENU;  // where the popup was opened
};

}  // namespace Zellory
