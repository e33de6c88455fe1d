/*
 * Scales the spin popup in and out and returns the game to where it came from. ShowSpin turns
 * input off and CloseSpinPopup turns it on, and StopSpinScaleAnim, which ends both directions,
 * reads that switch to tell them apart.
 */
#include "screens/SpinPopup.h"

#include "flow/GameManager.h"
#include "online/AnalyticsController.h"
#include "online/AnalyticsEvents.h"
#include "platform/core/SceneObject.h"
#include "screens/PanelSlide.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"
#include "spin/SpinController.h"
#include "tween/UITweenRectPosition.h"
#include "tween/UITweenScale.h"

namespace Zellory {

void SpinPopup::ShowSpin() {
  if (AnalyticsController::instance) AnalyticsController::instance->LogEvent(AnalyticsEvents::clickShowSpin);
  // Read before Spin() is asked, while the current state is still the one to return to.
  oldState = ui.CurrentState();
  if (!GameManager::instance->Spin()) return;
  slide.InputOn(false);
  ScreenObject::SetActive(ui.lockImage, true);
  if (ui.tweenPos) ui.tweenPos->transform().anchoredPosition({0, 0});
  if (ui.spinTweenScale) {
    ui.spinTweenScale->OnlyOnFinished(&ui, &UIController::StopSpinScaleAnim);
    ui.spinTweenScale->PlayForward();
  }
  ScreenObject::SetActive(ui.spin, true);
}

// A wheel that turns or hands out a gift keeps its popup open until it is done.
void SpinPopup::CloseSpinPopup() {
  if (SpinController::instance && SpinController::instance->isBusy()) return;
  // Must come before the tween or the direct call below, or the handler would take the closing for
  // an opening.
  slide.InputOn(true);
  if (!ui.spinTweenScale) {
    StopSpinScaleAnim();
    return;
  }
  ui.spinTweenScale->OnlyOnFinished(&ui, &UIController::StopSpinScaleAnim);
  ui.spinTweenScale->PlayReverse();
}

void SpinPopup::StopSpinScaleAnim() {
  if (ui.spinTweenScale) ui.spinTweenScale->OnFinished.Remove(&ui, &UIController::StopSpinScaleAnim);
  // Input still off means the popup has just grown in and stays.
  if (!slide.InputIsOn()) return;
  ScreenObject::SetActive(ui.spin, false);
  ScreenObject::SetActive(ui.lockImage, false);
  GameManager::instance->stateMachine.SetTrigger(oldState == State::MAIN_MENU ? Trigger::GoHome : Trigger::InGame);
}

}  // namespace Zellory
