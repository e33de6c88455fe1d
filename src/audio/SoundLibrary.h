#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Zellory {

// Every sound of the game, synthesised when the library is made (no sound files):
// effects "appear", "merge", "click", "clear", "undo", "rotate", "gameOver", "button", "spinTurn",
// "spinWin" (peaks at -6 dBFS) and the looping music tracks "music1", "music2", "music3" (quieter).
class SoundLibrary {
 public:
  SoundLibrary();
  // The library of the run, made on first use.
  static const SoundLibrary& Shared();

  // nullptr, with a warning, for an unknown name.
  const engine::AudioClip* Find(std::string_view name) const;
  const std::vector<const engine::AudioClip*>& effects() const { return effectClips; }
  const std::vector<const engine::AudioClip*>& music() const { return musicClips; }

  static constexpr float effectPeak = 0.5f;
  static constexpr float musicPeak = 0.25f;

 private:
  const engine::AudioClip* Add(std::string_view name, std::vector<float> samples, float peak);

  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  std::vector<const engine::AudioClip*> effectClips;
  std::vector<const engine::AudioClip*> musicClips;
};

}  // namespace Zellory
