#pragma once

namespace Zellory {

class UIController;
class PanelSlide;

// The pause menu and the ways out of a game in progress: resume, reset, restart and home.
class PausePanel {
 public:
  PausePanel(UIController& owner, PanelSlide& panelSlide) : ui(owner), slide(panelSlide) {}

  void Pause();
  void HidePauseMenu();
  void ExitPauseMenu();
  // The slide's completion handler.
  void StopPausePosAnim();
  void Home();
  void Reset();
  void Restart();

 private:
  UIController& ui;
  PanelSlide& slide;
};

}  // namespace Zellory
