/*
 * Shows popups one at a time through the shared slide and decides what comes back when one closes.
 * Show and Hide set open_popUp and start the tween; StopAnim runs at its end and reads that flag
 * to tell opening from closing. Separate flags remember a booster popup or a reset asked from the
 * pause menu, so that a close can return to the right place.
 */
#include "screens/Popups.h"

#include <utility>

#include "board/GameController.h"
#include "platform/core/SceneObject.h"
#include "screens/LeaderboardPopups.h"
#include "screens/PanelSlide.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

using engine::SceneObject;

namespace {

// Every popup, one open at a time; the end of the panel tween closes all but the policy and the name entry.
struct Popup {
  // A pointer to member, so the table is a constant and the panel is looked up in the controller
  // at each use.
  SceneObject* UIController::*object;
  bool closedWithPanel;
};
constexpr Popup popups[] = {
    {&UIController::policy, false},      {&UIController::hammerBonus, true},   {&UIController::undoBonus, true},
    {&UIController::binBonus, true},     {&UIController::resetRequest, true},  {&UIController::continueForAds, true},
    {&UIController::quitRequest, true},  {&UIController::tutorial_menu, true}, {&UIController::help, true},
    {&UIController::language, true},     {&UIController::leaderBoard, true},   {&UIController::inputName, false},
    {&UIController::leaveTutorial, true}};

}  // namespace

void Popups::StopAnim() {
  ui.tweenPos->OnFinished.Remove(&ui, &UIController::StopAnim);
  // Still set after an opening slide, when nothing is to be cleaned up.
  if (open_popUp) return;
  leaderboard.AfterClose();
  undo_open = false;
  hammer_open = false;
  bin_open = false;
  for (const Popup& popup : popups)
    if (popup.closedWithPanel) ScreenObject::SetActive(ui.*popup.object, false);
  // ConfirmReset clears this flag, so finding it set means the request was cancelled: the callback
  // is dropped and a game still paused gets its pause menu back.
  if (resetFromPause) {
    resetFromPause = false;
    pendingReset = nullptr;
    if (ui.CurrentState() == State::PAUSED) {
      ui.Pause();
      return;
    }
  }
  if (slide.open())
    ui.ShowSettings();
  else
    ScreenObject::SetActive(ui.lockImage, false);
}

void Popups::Show(SceneObject* bonus) {
  for (const Popup& popup : popups) ScreenObject::SetActive(ui.*popup.object, false);
  open_popUp = true;
  slide.SlideIn(bonus, &UIController::StopAnim);
}

void Popups::Hide() {
  open_popUp = false;
  // With a base panel underneath, the lock stays on, because StopAnim opens the settings again.
  ScreenObject::SetActive(ui.lockImage, slide.open());
  // In the shop no slide is played, so StopAnim is not queued here and the booster flags survive
  // for ReopenBooster.
  if (ui.CurrentState() == State::SHOP) return;
  slide.SlideOut(&UIController::StopAnim);
}

void Popups::ShowHammerBonus() {
  hammer_open = true;
  Show(ui.hammerBonus);
}

void Popups::ShowUndoBonus() {
  // With no command on the board there is nothing to undo, so no price is shown.
  if (!GameController::instance || GameController::instance->commandCount() == 0) return;
  undo_open = true;
  Show(ui.undoBonus);
}

void Popups::ShowBinBonus() {
  bin_open = true;
  Show(ui.binBonus);
}

bool Popups::ReopenBooster() {
  if (hammer_open) {
    ShowHammerBonus();
  } else if (undo_open) {
    ShowUndoBonus();
  } else if (bin_open) {
    ShowBinBonus();
  } else {
    return false;
  }
  return true;
}

void Popups::AskReset(std::function<void()> reset) {
  pendingReset = std::move(reset);
  Show(ui.resetRequest);
}

void Popups::AskNewGame() {
  ScreenObject::SetActive(ui.pauseMenu, false);
  AskReset([this] { ui.Reset(); });
  resetFromPause = true;
}

void Popups::ConfirmReset() {
  // The callback is taken out and the member cleared before the call, so a callback that asks for
  // another reset does not lose its new request.
  std::function<void()> reset = std::move(pendingReset);
  pendingReset = nullptr;
  ScreenObject::SetActive(ui.resetRequest, false);
  if (resetFromPause) {
    resetFromPause = false;
    open_popUp = false;
  } else {
    Hide();
  }
  if (reset) reset();
}

void Popups::ShowTutorialMenu() {
  Show(ui.tutorial_menu);
  ScreenObject::SetActive(ui.settingsMenu, false);
}

void Popups::ShowHelp() {
  Show(ui.help);
  ScreenObject::SetActive(ui.settingsMenu, false);
}

// The help offered after the first drop of a first game does not cover a menu opened meanwhile; it
// stays behind the Help button.
void Popups::OfferHelp() {
  if (ui.CurrentState() == State::IN_GAME && !open_popUp && !slide.open()) ShowHelp();
}

void Popups::CloseBooster() {
  if (hammer_open || undo_open || bin_open) {
    hammer_open = undo_open = bin_open = false;
    // A flag set while open_popUp is false can mean the closing slide is already running, and Hide
    // is not called a second time.
    if (open_popUp) Hide();
  }
}

void Popups::ShowQuitDialog() { Show(ui.quitRequest); }

}  // namespace Zellory
