#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace Zellory {

// A new-field button: each listener of `onClicked` hears one click, then the list is emptied.
class NewField : public engine::Component {
 public:
  bool open = false;
  engine::CallbackList<void(bool)> onClicked;

  void OpenPop_up();
};

}  // namespace Zellory
