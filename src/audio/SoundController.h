#pragma once
#include "platform/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Zellory {

// A simple player for scene objects that want one looping or one-shot sound, on the sound source of
// its own object.
class SoundController : public engine::Component {
 public:
  static SoundController* Instance() { return _instance; }

  void Play(const engine::AudioClip* sound, bool loop = false, float pitch = 1.0f);
  void Stop();
  // Plays the clip once on top of whatever plays.
  void PlaySound(const engine::AudioClip* sound, float pitch = 1.0f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AudioSource& Source();

  static inline SoundController* _instance = nullptr;
  engine::AudioSource* _audioSource = nullptr;
};

}  // namespace Zellory
