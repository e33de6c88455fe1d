#pragma once

namespace Zellory {

class UIController;

// The language popup: its toggles show the current language and choosing one re-translates the game.
class LanguageChoice {
 public:
  explicit LanguageChoice(UIController& owner) : ui(owner) {}

  void ShowLanguage();
  void ToggleLanguage();

 private:
  UIController& ui;
  bool showingLanguage = false;  // the toggles are being set to the current language, not chosen
};

}  // namespace Zellory
