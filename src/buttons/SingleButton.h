#pragma once
#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Picture.h"

namespace engine {
class Image;
}

namespace Zellory {

// A button with an on and an off look drawn from GetValue, whose presses call the virtual Click.
class SingleButton : public engine::Component {
 public:
  using CallbackDelegate = std::function<void()>;

  engine::Image* colorTarget = nullptr;
  engine::Color onColor = engine::Color::White();
  engine::Color offColor{0.5f, 0.5f, 0.5f, 1};
  engine::Image* imageTarget = nullptr;
  engine::Picture onSprite;
  engine::Picture offSprite;

  void UpdateGraphics();
  virtual void Click() {}
  virtual bool GetValue() const { return true; }

 protected:
  void Start() override;
};

}  // namespace Zellory
