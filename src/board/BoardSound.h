#pragma once
#include "audio/SoundManager.h"

namespace Zellory {

// Plays a board sound effect at pitch 1 when there is a sound manager and a clip.
inline void PlayBoardSound(const engine::AudioClip* clip) {
  if (SoundManager* sound = SoundManager::Instance(); sound && clip) sound->PlaySfx(clip, 1);
}

}  // namespace Zellory
