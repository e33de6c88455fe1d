#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/input/PointerHandlers.h"

namespace engine {

class ToggleGroup;
class SceneObject;

// An on/off switch; a click flips it. `graphic` (the check mark) is shown while it is on.
class Toggle : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  CallbackList<void(bool)> onValueChanged;
  SceneObject* graphic = nullptr;

  bool isOn() const { return isOn_; }
  void isOn(bool on);
  ToggleGroup* group() const { return group_; }
  void group(ToggleGroup* g);
  // Changes the state without asking the group (the group itself uses this).
  void SetWithoutGroup(bool on);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace engine
