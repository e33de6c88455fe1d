#pragma once
#include "platform/core/Component.h"

namespace engine {
class Button;
}

namespace Zellory {

// Keeps a button that offers a rewarded video interactable only while a video is ready.
class VideoButton : public engine::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Button* button = nullptr;
};

}  // namespace Zellory
