#pragma once

namespace engine {
class AudioClip;
}

namespace Zellory {

// The board's sound effects, taken from the sound library.
struct BoardSounds {
  const engine::AudioClip* appear = nullptr;
  const engine::AudioClip* merge = nullptr;
  const engine::AudioClip* click = nullptr;
  const engine::AudioClip* clear = nullptr;
  const engine::AudioClip* undo = nullptr;
  const engine::AudioClip* rotate = nullptr;

  static BoardSounds FromLibrary();
};

}  // namespace Zellory
