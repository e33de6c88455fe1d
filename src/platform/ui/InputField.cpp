/*
 * Holds the entry's text as UTF-8 and edits it by whole code points. Type and Backspace change a
 * copy and pass it to text(), which stores it, updates the labels and tells the listeners.
 */
#include "platform/ui/InputField.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

std::size_t CodepointCount(const std::string& s) {
  std::size_t n = 0;
  // Continuation bytes have 10 as their top bits and are not counted, so C3 A9 is one code point.
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

void AppendUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For example, U+20AC becomes E2 82 AC.
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

void InputField::text(std::string_view t) {
  // Unchanged text raises nothing, so a listener may set the same value again without a loop.
  if (t == text_) return;
  text_.assign(t);
  Refresh();
  onValueChanged.Raise(text_);
}

void InputField::Type(char32_t c) {
  // The limit applies to typing only; text() accepts longer strings.
  if (c < 0x20 || CodepointCount(text_) >= characterLimit) return;
  std::string next = text_;
  AppendUtf8(next, c);
  text(next);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  std::string next = text_;
  while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
  // The loop removed the continuation bytes; this removes the lead byte.
  if (!next.empty()) next.pop_back();
  text(next);
}

bool InputField::focused() const { return EventSystem::Current().focused() == this; }

void InputField::OnPointerClick(PointerEventData&) {
  if (interactable && ButtonGroup::AllowsInteraction(gameObject())) EventSystem::Current().Focus(this);
}

void InputField::OnEnable() { Refresh(); }

void InputField::OnDisable() {
  // EventSystem holds a plain pointer and would keep typing into a disabled field.
  if (focused()) EventSystem::Current().Focus(nullptr);
}

void InputField::Refresh() {
  if (textComponent) textComponent->text(text_);
  if (placeholder) placeholder->gameObject().SetActive(text_.empty());
}

}  // namespace engine
