/*
 * Turns pointer events into a raised click and a tint on the target graphic, both ruled by the
 * button's own flag, its active state and the groups above it.
 */
#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && ButtonGroup::AllowsInteraction(gameObject());
}

void Button::Press() {
  if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = true; }
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Update() {
  if (!targetGraphic) return;
  // Not being interactable wins over being pressed, so a button switched off while held down shows
  // disabledColor.
  targetGraphic->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : Color::White();
}

void Button::OnDisable() {
  pressed_ = false;
  if (targetGraphic) targetGraphic->stateTint = Color::White();
}

}  // namespace engine
