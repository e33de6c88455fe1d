#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/input/PointerHandlers.h"

namespace engine {

class Text;

// A single-line text entry. A click focuses it; typed characters go to the focused field.
class InputField : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  std::size_t characterLimit = 24;
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  CallbackList<void(const std::string&)> onValueChanged;

  const std::string& text() const { return text_; }
  void text(std::string_view t);
  void Type(char32_t c);
  void Backspace();
  bool focused() const;

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  std::string text_;
};

}  // namespace engine
