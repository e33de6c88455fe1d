#pragma once
#include "platform/core/Component.h"

namespace engine {

// Stretches its object over the part of its parent (a canvas, or a panel that fills one) that the
// screen's safe insets leave free, so the controls in it keep clear of a notch and the gesture bar
// while the backgrounds behind reach the screen's edges.
class SafeArea : public Component {
 protected:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
};

}  // namespace engine
