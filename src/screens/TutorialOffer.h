#pragma once

namespace Zellory {

class UIController;
class SettingsPanel;

// The tutorial menu's answers (play it or skip it) and the request to leave a tutorial under way.
class TutorialOffer {
 public:
  TutorialOffer(UIController& owner, SettingsPanel& settingsPanel) : ui(owner), settings(settingsPanel) {}

  void StartTutorial();
  void SkipTutorial();
  void LeaveTutorial();

 private:
  UIController& ui;
  SettingsPanel& settings;
};

}  // namespace Zellory
