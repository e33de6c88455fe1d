/*
 * Opens the pause menu through the shared slide and takes the player out of it, back into the
 * game, to a new one or home. The screens are changed first and GameManager is told last, because
 * the branches here depend on the state the game is still in.
 */
#include "screens/PausePanel.h"

#include "actions/CommandHandler.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ButtonGroup.h"
#include "screens/PanelSlide.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

// Runs after the opening slide as well as the closing one. SlideIn turned input off, so input that
// is on means a closing, and the menu is hidden only then.
void PausePanel::StopPausePosAnim() {
  ui.tweenPos->OnFinished.Remove(&ui, &UIController::StopPausePosAnim);
  if (slide.InputIsOn()) ScreenObject::SetActive(ui.pauseMenu, false);
}

void PausePanel::Pause() {
  // A game already paused skips GameManager::Pause, which lets Popups::StopAnim bring the menu
  // back after a cancelled reset.
  if (ui.CurrentState() != State::PAUSED && !GameManager::instance->Pause()) return;
  if (ui.commandHandler) ui.commandHandler->CancelHammer();
  slide.SlideIn(ui.pauseMenu, &UIController::StopPausePosAnim);
}

void PausePanel::HidePauseMenu() { slide.SlideOut(&UIController::StopPausePosAnim); }

void PausePanel::ExitPauseMenu() {
  ScreenObject::SetActive(ui.lockPauseMenu, false);
  HidePauseMenu();
  ScreenObject::SetActive(ui.lockImage, false);
  GameManager::instance->Resume();
  engine::Log::Info(EnumName(ui.CurrentState()));
}

void PausePanel::Home() {
  switch (ui.CurrentState()) {
    case State::PAUSED:
      if (ui.gameCanvas) ui.gameCanvas->gameObject().SetActive(false);
      HidePauseMenu();
      // Hidden at once, without waiting for the slide to end, since the main screen comes up in
      // this same call.
      ScreenObject::SetActive(ui.pauseMenu, false);
      ScreenObject::SetActive(ui.lockImage, false);
      break;
    case State::GAME_OVER:
      ui.HideGameOver();
      break;
    default:
      break;
  }
  ScreenObject::SetActive(ui.inGameUI, false);
  ScreenObject::SetActive(ui.mainScreen, true);
  GameManager::instance->GoHome();
}

void PausePanel::Reset() {
  HidePauseMenu();
  ScreenObject::SetActive(ui.lockImage, false);
  GameManager::instance->Reset();
}

void PausePanel::Restart() {
  if (ui.CurrentState() == State::GAME_OVER) ui.HideGameOver();
  GameManager::instance->Restart();
}

}  // namespace Zellory
