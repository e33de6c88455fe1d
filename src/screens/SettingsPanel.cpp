/*
 * Opens and closes the settings as the base panel under the popups. The open mark in PanelSlide
 * steers the rest: while it is set, a closing popup returns here and the end of the slide leaves
 * the panel up.
 */
#include "screens/SettingsPanel.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "screens/PanelSlide.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"
#include "share/Links.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

void SettingsPanel::ShowSettings() {
  settingsActive = true;
  slide.open(true);
  slide.InputOn(false);
  ScreenObject::SetActive(ui.lockImage, true);
  ScreenObject::SetActive(ui.pauseMenu, false);
  slide.Play(true, &UIController::StopSettingsPosAnim);
  ScreenObject::SetActive(ui.tutorial_menu, false);
  ScreenObject::SetActive(ui.help, false);
  ScreenObject::SetActive(ui.settingsMenu, true);
  engine::Log::Info("ShowSettings");
}

void SettingsPanel::HideSettings() {
  settingsActive = false;
  // Cleared before the slide starts, because the completion handler reads it to know that the
  // panel is closing.
  slide.open(false);
  slide.Play(false, &UIController::StopSettingsPosAnim);
}

void SettingsPanel::StopSettingsPosAnim() {
  ui.tweenPos->OnFinished.Remove(&ui, &UIController::StopSettingsPosAnim);
  if (slide.open()) return;
  ScreenObject::SetActive(ui.settingsMenu, false);
  // ShowSettings hid the pause menu, so closing settings opened from a paused game resumes play
  // instead of returning to that menu.
  if (ui.CurrentState() == State::PAUSED) {
    slide.InputOn(true);
    GameManager::instance->Resume();
  }
  ScreenObject::SetActive(ui.lockImage, false);
  slide.InputOn(true);
}

// Clears the marks without a slide; a popup that closes later then unlocks the screen instead of
// reopening the settings.
void SettingsPanel::LeaveBehind() {
  settingsActive = false;
  slide.open(false);
}

void SettingsPanel::ShowRate() {
  Links::Open(Links::Store(ui.packageName));
  engine::Preferences::SetInt("Rated", 1);
}

void SettingsPanel::ShowPolicyLink() { Links::Open(ui.policyLink, "No policy link available!"); }

void SettingsPanel::ShowAboutUs() { Links::Open(ui.aboutLink, "No about us link available!"); }

}  // namespace Zellory
