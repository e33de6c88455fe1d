#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff false, turning the on toggle off is refused.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void Register(Toggle& t);
  void Unregister(Toggle& t);
  void NotifyOn(Toggle& t);  // turns the others off
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
