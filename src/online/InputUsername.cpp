/*
 * Looks for a character other than ASCII whitespace in the typed name and sets the submit button
 * by it, at start and whenever OnChangeValue is called.
 */
#include "online/InputUsername.h"

#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/InputField.h"

namespace Zellory {

void InputUsername::Start() { OnChangeValue(); }

void InputUsername::OnChangeValue() {
  const std::string& text = username->text();
  submit->interactable = text.find_first_not_of(" \t\r\n\v\f") != std::string::npos;
}

void InputUsername::EnablePopup(bool status) { _canvas->interactable = status; }

}  // namespace Zellory
