#pragma once
#include "buttons/SingleButton.h"

namespace Zellory {

// The share control: its press is bound to the screenshot manager's SetScreen in the scene, so its
// own click does nothing.
class ShareButton : public SingleButton {
 public:
  static inline CallbackDelegate callback;

 protected:
  void OnDestroy() override { callback = {}; }
};

}  // namespace Zellory
