/*
 * Switches whole sets of scene objects to match the game state. Game, tutorial and replay share
 * one base, ShowGameScreen, and then set their own buttons and overlays. Since objects keep what
 * an earlier state did to them, each state has to undo what another may have hidden or shown. The
 * floating coin labels are made once by MakeCoinLabels and reused by CoinsUp.
 */
#include "screens/ScreenStates.h"

#include "actions/CommandHandler.h"
#include "board/GameController.h"
#include "hud/GameOverUI.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ButtonGroup.h"
#include "screens/Popups.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"

namespace Zellory {

using engine::SceneObject;

// Without the template or the overlay the array stays null, and CoinsUp skips null entries.
void ScreenStates::MakeCoinLabels() {
  if (!ui.coinsUpText || !ui.inGameUI) return;
  // A reference to the pointer, so the assignment fills the array itself.
  for (SceneObject*& label : coinsUp) {
    label = &ui.gameObject().scene().Instantiate(ui.coinsUpText, ui.inGameUI);
    label->transform().localPosition({0, 0, 0});
    label->transform().localEulerAngles({0, 0, 0});
    label->SetActive(false);
  }
}

void ScreenStates::ShowMainScreen() {
  ScreenObject::SetActive(ui.mainScreen, true);
  ScreenObject::SetActive(ui.buttonsGrid, true);
  for (SceneObject* o : {ui.tutorial_1, ui.tutorial_2, ui.gameOverScreen, ui.lockImage, ui.comboText, ui.inGameUI,
                         ui.inGame, ui.replayBar})
    ScreenObject::SetActive(o, false);
}

void ScreenStates::ShowGameScreen() {
  ScreenObject::SetActive(ui.mainScreen, false);
  // PausePanel::Home switches the canvas object off when a paused game is left, so it has to be
  // switched on again here.
  if (ui.gameCanvas) ui.gameCanvas->gameObject().SetActive(true);
  ScreenObject::SetActive(ui.inGame, true);
  ScreenObject::SetActive(ui.buttonsGrid, false);
  ScreenObject::SetActive(ui.gameOverScreen, false);
  ScreenObject::SetActive(ui.inGameUI, true);
}

void ScreenStates::InGame() {
  ShowGameScreen();
  ScreenObject::SetActive(ui.inGameButtons, true);
  ScreenObject::SetActive(ui.replayBar, false);
  // The tutorial and the replay hide these objects and the in-game buttons; a normal game must
  // bring both back.
  for (SceneObject* o : ui.tutorialHides) ScreenObject::SetActive(o, true);
  for (SceneObject* o : {ui.tutorial_1, ui.tutorial_2, ui.comboText}) ScreenObject::SetActive(o, false);
}

void ScreenStates::InTutorial() {
  engine::Log::Info("In tutorial UI");
  ShowGameScreen();
  ScreenObject::SetActive(ui.inGameButtons, false);
  for (SceneObject* o : ui.tutorialHides) ScreenObject::SetActive(o, false);
  ScreenObject::SetActive(ui.tutorial_1, true);
}

void ScreenStates::InReplay() {
  ShowGameScreen();
  ScreenObject::SetActive(ui.inGameButtons, false);
  // The same objects the tutorial hides are hidden here, and InGame restores them after either.
  for (SceneObject* o : ui.tutorialHides) ScreenObject::SetActive(o, false);
  for (SceneObject* o : {ui.tutorial_1, ui.tutorial_2, ui.comboText}) ScreenObject::SetActive(o, false);
  ScreenObject::SetActive(ui.replayBar, true);
}

// A hammer armed, or a booster's price shown, in the moment before the game was lost goes away with
// nothing bought: a booster does nothing for a finished game.
void ScreenStates::GameOver() {
  if (ui.commandHandler) ui.commandHandler->CancelHammer();
  popups.CloseBooster();
  ScreenObject::SetActive(ui.gameOverScreen, true);
}

void ScreenStates::HideGameOver() {
  if (!ui.gameOverScreen) return;
  ui.gameOverScreen->SetActive(false);
  // The component is told as well as the object being switched off, so every way out that hides
  // the screen should come through here.
  if (auto* screen = ui.gameOverScreen->GetComponent<GameOverUI>()) screen->Hide();
}

void ScreenStates::TutorialOff() {
  ScreenObject::SetActive(ui.tutorial_1, false);
  ScreenObject::SetActive(ui.tutorial_2, true);
}

void ScreenStates::CoinsUp() {
  for (SceneObject* label : coinsUp) {
    // Takes the first label that is not in use. With the first two still showing, the third is
    // taken; with all three showing, a further event raises no label. activeSelf reads the label's
    // own switch, so a label under a hidden overlay still counts as in use.
    if (!label || label->activeSelf()) continue;
    if (GameController::instance) GameController::instance->CoinsUpAnim(*label);
    label->SetActive(true);
    return;
  }
}

void ScreenStates::Combo() { ScreenObject::SetActive(ui.comboText, true); }

}  // namespace Zellory
