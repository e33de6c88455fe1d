#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Zellory {

// Every sound of the game, synthesised (no sound files): effects "appear", "merge", "click", "clear",
// "undo", "rotate", "gameOver", "button", "spinTurn", "spinWin" (peaks near -6 dBFS, each moved so
// that all are about equally loud) and the looping music tracks "music1", "music2", "music3"
// (quieter). The clips exist from the start, each with the recipe of its samples. The effects are
// loaded with the library; a music track only while it plays (the sound manager loads and unloads
// them), as each holds over a megabyte. Samples are made at once, or, in a window, on a worker thread
// once the first frame is shown, or, in the browser, a slice at a time between frames, so a sound
// asked for before then is skipped (the music starts when it is ready).
class SoundLibrary {
 public:
  SoundLibrary();  // the clips, without samples
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // The library of the run, made on first use, with its effects loaded (or on their way).
  static const SoundLibrary& Shared();
  // Called before the first use: samples are left for the worker that SynthesizeInBackground starts, or
  // for the back end to make between frames.
  static void DeferSynthesis();
  static void SynthesizeInBackground();
  void LoadEffects() const;

  // nullptr, with a warning, for an unknown name.
  const engine::AudioClip* Find(std::string_view name) const;
  const std::vector<const engine::AudioClip*>& effects() const { return effectClips; }
  const std::vector<const engine::AudioClip*>& music() const { return musicClips; }

  static constexpr float effectPeak = 0.5f;
  static constexpr float loudestPeak = 0.89f;  // -1 dBFS: no effect comes near clipping
  static constexpr float musicPeak = 0.25f;

 private:
  static SoundLibrary& Instance();

  std::vector<std::unique_ptr<engine::AudioClip>> clips;  // in the order of the recipes
  std::vector<const engine::AudioClip*> effectClips;
  std::vector<const engine::AudioClip*> musicClips;
};

}  // namespace Zellory
