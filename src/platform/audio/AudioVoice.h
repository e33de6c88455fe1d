#pragma once
#include <cstdint>

#include "platform/audio/AudioMixer.h"

namespace engine {

// Identifies one sound started on a device. Generations are unique across all devices of the run, so
// a handle kept from an earlier device, or from a sound that has ended, never reaches another sound.
struct AudioVoice {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no sound
  explicit operator bool() const { return generation != 0; }
  bool operator==(const AudioVoice&) const = default;

  static std::uint32_t NewGeneration() {
    static std::uint32_t last = 0;
    return ++last;
  }
};

// How a sound plays: its loudness is volume times the gain of its mixer group (no group: volume alone).
struct VoiceSettings {
  float pitch = 1;
  float volume = 1;
  const AudioMixer::Group* group = nullptr;
  bool loop = false;

  float Gain() const { return volume * (group ? group->EffectiveGain() : 1.f); }
  // Pitch as devices use it: positive and within what every back end accepts.
  float SafePitch() const;
};

}  // namespace engine
