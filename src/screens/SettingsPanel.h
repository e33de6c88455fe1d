#pragma once

namespace Zellory {

class UIController;
class PanelSlide;

// The settings panel: a base panel that the popups opened from it return to, and its links out.
class SettingsPanel {
 public:
  SettingsPanel(UIController& owner, PanelSlide& panelSlide) : ui(owner), slide(panelSlide) {}

  void ShowSettings();
  void HideSettings();
  // The slide's completion handler.
  void StopSettingsPosAnim();
  // Nothing reopens the settings: a tutorial leaves the menus behind.
  void LeaveBehind();
  void ShowRate();
  void ShowPolicyLink();
  void ShowAboutUs();
  bool active() const { return settingsActive; }

 private:
  UIController& ui;
  PanelSlide& slide;
  bool settingsActive = false;
};

}  // namespace Zellory
