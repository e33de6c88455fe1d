/*
 * Fills in a tile's hit area and button from its own object when unset, then connects the click
 * handler.
 */
#include "board/ButtonController.h"

#include "platform/physics/HitArea.h"
#include "platform/ui/Button.h"

namespace Zellory {

void ButtonController::Awake() {
  if (!hitArea) hitArea = GetComponent<engine::HitArea>();
  if (!button) button = GetComponent<engine::Button>();
  if (button) button->onClick.Add(this, &ButtonController::MovingCell);
}

}  // namespace Zellory
