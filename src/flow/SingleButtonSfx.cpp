/*
 * Hooks one click sound to whichever control shares the object: each button click plays it, a
 * toggle only when it turns on, and without a GameManager nothing sounds.
 */
#include "flow/SingleButtonSfx.h"

#include "flow/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace Zellory {

void SingleButtonSfx::Start() {
  button = GetComponent<engine::Button>();
  if (button) button->onClick.Add(this, &SingleButtonSfx::Play);
  if (auto* toggle = GetComponent<engine::Toggle>())
    toggle->onValueChanged.Add(this, [this](bool on) {
      if (on) Play();
    });
}

void SingleButtonSfx::Play() {
  if (GameManager::instance) GameManager::instance->ButtonsSfx();
}

}  // namespace Zellory
