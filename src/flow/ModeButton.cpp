/*
 * Sends this button's shape and action to the static ModeController lookup whenever the Button on
 * the same object is clicked.
 */
#include "flow/ModeButton.h"

#include "flow/ModeController.h"
#include "platform/ui/Button.h"

namespace Zellory {

void ModeButton::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &ModeButton::ChooseField);
}

void ModeButton::ChooseField() { ModeController::GetCurrentShape(thisShape, thisAction); }

}  // namespace Zellory
