/*
 * A click has the sound manager flip the stored setting, and the change event this raises updates
 * the button's graphics through the list joined in Listen.
 */
#include "audio/MuteButton.h"

#include "audio/SoundManager.h"

namespace Zellory {

void MuteButton::Start() {
  Listen(true);
  SingleButton::Start();
}

void MuteButton::Listen(bool listen) {
  // The type picks the list, so it must be set before Start and stay the same until removal.
  auto& list = type == AudioType::MUSIC ? SoundManager::OnMusicChange : SoundManager::OnSoundsChange;
  if (listen)
    list.Add(static_cast<SingleButton*>(this), &SingleButton::UpdateGraphics);
  else
    list.RemoveAll(this);
}

void MuteButton::Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->MuteAudio(type);
}

bool MuteButton::GetValue() const {
  switch (type) {
    case AudioType::MUSIC:
      return SoundManager::MusicOn();
    case AudioType::SOUNDS:
      return SoundManager::SfxOn();
  }
  return true;
}

}  // namespace Zellory
