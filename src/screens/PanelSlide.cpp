#include "screens/PanelSlide.h"

#include "platform/ui/ButtonGroup.h"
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

void PanelSlide::InputOn(bool on) {
  if (ui.gameCanvas) ui.gameCanvas->interactable = on;
}

bool PanelSlide::InputIsOn() const { return !ui.gameCanvas || ui.gameCanvas->interactable; }

}  // namespace Zellory
