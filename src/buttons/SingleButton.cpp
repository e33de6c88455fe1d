/*
 * Draws the look once at start and forwards presses to Click; a subclass whose value changes later
 * must call UpdateGraphics itself.
 */
#include "buttons/SingleButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Zellory {

void SingleButton::Start() {
  UpdateGraphics();
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &SingleButton::Click);
}

void SingleButton::UpdateGraphics() {
  const bool on = GetValue();
  if (colorTarget) colorTarget->color(on ? onColor : offColor);
  if (imageTarget) imageTarget->sprite(on ? onSprite : offSprite);
}

}  // namespace Zellory
