#pragma once
#include "tween/UITweenBase.h"

namespace engine {
class ButtonGroup;
}

namespace Zellory {

// Fades the button group on the same object. A fade-in makes the group clickable only once fully shown;
// a fade-out switches the object off at the end when `disableOnHide`.
class UITweenGroupAlpha : public UITweenBase {
 public:
  float from = 0;
  float to = 1;
  bool affectOnInteractions = true;  // kept for scene compatibility; it changes nothing
  bool disableOnHide = true;

  bool interactable() const;
  void interactable(bool on);

  // Switches the tween off when the object has no button group.
  void Init() override;
  void Play(bool playForward, bool immd = false) override;
  void ApplyValue() override;

 private:
  engine::ButtonGroup* _cahcedGroup() const;
  void OnShown();
  void OnHidden();

  mutable engine::ButtonGroup* group = nullptr;
};

}  // namespace Zellory
