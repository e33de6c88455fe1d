/*
 * Holds each member once and, when one turns on, switches the others off through SetWithoutGroup,
 * since isOn could refuse them.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& t) {
  if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) { std::erase(toggles_, &t); }

void ToggleGroup::NotifyOn(Toggle& on) {
  for (Toggle* t : toggles_)
    if (t != &on && t->isOn()) t->SetWithoutGroup(false);
}

}  // namespace engine
