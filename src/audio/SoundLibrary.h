#pragma once
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Zellory {

// Every sound of the game, synthesised (no sound files): effects "appear", "merge", "click", "clear",
// "undo", "rotate", "gameOver", "button", "spinTurn", "spinWin" (peaks at -6 dBFS) and the looping
// music tracks "music1", "music2", "music3" (quieter). The clips exist from the start; their samples
// are made at once, or, in a window, on a worker thread once the first frame is shown, so a sound
// asked for before then is skipped (the music starts when it is ready).
class SoundLibrary {
 public:
  SoundLibrary();  // the clips, without samples
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // The library of the run, made on first use, with its samples unless synthesis was deferred.
  static const SoundLibrary& Shared();
  // Called before the first use: the samples are left for SynthesizeInBackground.
  static void DeferSynthesis();
  static void SynthesizeInBackground();
  // Makes every sample, effects first.
  void Synthesize();

  // nullptr, with a warning, for an unknown name.
  const engine::AudioClip* Find(std::string_view name) const;
  const std::vector<const engine::AudioClip*>& effects() const { return effectClips; }
  const std::vector<const engine::AudioClip*>& music() const { return musicClips; }

  static constexpr float effectPeak = 0.5f;
  static constexpr float musicPeak = 0.25f;

 private:
  static SoundLibrary& Instance();

  std::vector<std::unique_ptr<engine::AudioClip>> clips;  // in the order of the recipes
  std::vector<const engine::AudioClip*> effectClips;
  std::vector<const engine::AudioClip*> musicClips;
  std::thread worker;
};

}  // namespace Zellory
