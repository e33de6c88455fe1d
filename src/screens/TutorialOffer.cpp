#include "screens/TutorialOffer.h"

#include "actions/TutorialEntry.h"
#include "platform/core/Log.h"
#include "screens/SettingsPanel.h"
#include "screens/UIController.h"

namespace Zellory {

void TutorialOffer::StartTutorial() {
  // A game in progress is left from its own menu: from there the popup only returns to the settings.
  if (ui.CurrentState() != State::MAIN_MENU) {
    engine::Log::Info("The tutorial starts from the main screen");
    ui.Hide();
    return;
  }
  // The tutorial leaves the menus behind: the settings it may have been opened from do not reopen.
  settings.LeaveBehind();
  ui.Hide();
  TutorialEntry::MarkOffered();
  if (ui.tutorialEntry) ui.tutorialEntry->Begin();
}

void TutorialOffer::SkipTutorial() {
  TutorialEntry::MarkOffered();
  ui.Hide();
}

void TutorialOffer::LeaveTutorial() {
  ui.Hide();
  if (ui.tutorialEntry) ui.tutorialEntry->Leave();
}

}  // namespace Zellory
