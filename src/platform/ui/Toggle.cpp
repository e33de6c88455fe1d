/*
 * Keeps a toggle's state, check mark and listeners in step. A click goes through isOn, which
 * applies the group's rules and then calls SetWithoutGroup to make the change.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/ToggleGroup.h"

namespace engine {

void Toggle::group(ToggleGroup* g) {
  if (group_) group_->Unregister(*this);
  group_ = g;
  if (group_) group_->Register(*this);
}

void Toggle::isOn(bool on) {
  if (on == isOn_) return;
  // The refusal comes before any change, so listeners hear nothing of it.
  if (!on && group_ && !group_->allowSwitchOff) return;
  if (on && group_) group_->NotifyOn(*this);  // the others report off before this one reports on
  SetWithoutGroup(on);
}

void Toggle::SetWithoutGroup(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  if (graphic) graphic->SetActive(on);
  onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (interactable && ButtonGroup::AllowsInteraction(gameObject())) isOn(!isOn_);
}

void Toggle::OnEnable() {
  if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnDestroy() {
  // The group holds a plain pointer, which would dangle if it stayed.
  if (group_) group_->Unregister(*this);
}

}  // namespace engine
