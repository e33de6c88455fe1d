/*
 * Marks the toggle whose object name equals the current language's name, and stores the name of a
 * toggle that is switched on as the new language. A flag keeps the marking from counting as a
 * choice.
 */
#include "screens/LanguageChoice.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "screens/GameLanguage.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"

namespace Zellory {

void LanguageChoice::ShowLanguage() {
  const std::string current = GameLanguage::Chosen();
  bool matched = false;
  // While this is set ToggleLanguage returns at once, so marking a toggle here stores no language.
  showingLanguage = true;
  if (ui._toggleGroup) {
    for (engine::Toggle* toggle : ui._toggleGroup->toggles()) {
      if (toggle->gameObject().name() != current) continue;
      toggle->isOn(true);
      matched = true;
    }
  }
  if (!matched && ui.defaultToggle) ui.defaultToggle->isOn(true);
  showingLanguage = false;
  ui.Show(ui.language);
  ScreenObject::SetActive(ui.settingsMenu, false);
}

void LanguageChoice::ToggleLanguage() {
  if (showingLanguage || !ui._toggleGroup) return;
  for (const engine::Toggle* toggle : ui._toggleGroup->toggles())
    if (toggle->isOn()) GameLanguage::Choose(toggle->gameObject().name());
}

}  // namespace Zellory
