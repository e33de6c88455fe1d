#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/input/PointerHandlers.h"

namespace engine {

class Graphic;

// A clickable element. A click is a press and release over the button while it is interactable
// (its own flag and every button group above it). While not interactable it takes no pointer
// events: they go on to the parents.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  bool interactable = true;
  CallbackList<void()> onClick;
  Graphic* targetGraphic = nullptr;  // tinted to show the state; defaults to the graphic on the object
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{0.75f, 0.75f, 0.75f, 0.55f};

  bool IsInteractable() const;
  // Raises the click as a player's click would.
  void Press();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
