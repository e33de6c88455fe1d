#pragma once
#include "platform/core/Component.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace Zellory {

// Plays the common click sound on every press of the button (or toggle) on the same object.
class SingleButtonSfx : public engine::Component {
 public:
  engine::Button* button = nullptr;

  void Play();

 protected:
  void Start() override;
};

}  // namespace Zellory
