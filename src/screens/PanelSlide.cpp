/*
 * Runs the shared tween in either direction and sets the input switch to match, so a completion
 * handler can tell an opening from a closing.
 */
#include "screens/PanelSlide.h"

#include "platform/ui/ButtonGroup.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

void PanelSlide::Play(bool forward, void (UIController::*handler)()) {
  if (!ui.tweenPos) return;
  ui.tweenPos->OnlyOnFinished(&ui, handler);
  if (forward)
    ui.tweenPos->PlayForward();
  else
    ui.tweenPos->PlayReverse();
}

void PanelSlide::SlideIn(engine::SceneObject* panel, void (UIController::*handler)()) {
  InputOn(false);
  ScreenObject::SetActive(ui.lockImage, true);
  Play(true, handler);
  ScreenObject::SetActive(panel, true);
}

// Input comes back before the tween starts: handlers that test InputIsOn take it to mean that the
// panel is closing.
void PanelSlide::SlideOut(void (UIController::*handler)()) {
  InputOn(true);
  Play(false, handler);
}

void PanelSlide::InputOn(bool on) {
  if (ui.gameCanvas) ui.gameCanvas->interactable = on;
}

// Without a canvas, input counts as on.
bool PanelSlide::InputIsOn() const { return !ui.gameCanvas || ui.gameCanvas->interactable; }

}  // namespace Zellory
