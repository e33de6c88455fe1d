#pragma once
#include "platform/core/Component.h"

namespace engine {
class Button;
class ButtonGroup;
class InputField;
}  // namespace engine

namespace Zellory {

// The user-name popup: its submit button takes presses only while the typed name is not blank.
class InputUsername : public engine::Component {
 public:
  engine::ButtonGroup* _canvas = nullptr;
  engine::InputField* username = nullptr;
  engine::Button* submit = nullptr;

  void OnChangeValue();
  // Whether the popup takes input (off while the name is being sent).
  void EnablePopup(bool status);

 protected:
  void Start() override;
};

}  // namespace Zellory
