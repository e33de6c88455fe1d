/*
 * Plays clips through one audio source, found or added on first use and then cached, so Play, Stop
 * and PlaySound all act on the same source and each play call sets its pitch anew.
 */
#include "audio/SoundController.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace Zellory {

void SoundController::Awake() { _instance = this; }

void SoundController::OnDestroy() {
  // An older controller destroyed after a newer one has awoken must not clear the newer one's
  // registration.
  if (_instance == this) _instance = nullptr;
}

engine::AudioSource& SoundController::Source() {
  if (!_audioSource) _audioSource = GetComponent<engine::AudioSource>();
  if (!_audioSource) {
    engine::Log::Warning("SoundController has no sound source on " + std::string(name()) + "; adding one");
    _audioSource = &gameObject().AddComponent<engine::AudioSource>();
  }
  return *_audioSource;
}

void SoundController::Play(const engine::AudioClip* sound, bool loop, float pitch) {
  engine::AudioSource& source = Source();
  source.pitch(pitch);
  source.loop(loop);
  source.clip(sound);
  source.Play();
}

void SoundController::Stop() { Source().Stop(); }

void SoundController::PlaySound(const engine::AudioClip* sound, float pitch) {
  engine::AudioSource& source = Source();
  source.pitch(pitch);
  source.PlayOneShot(sound);
}

}  // namespace Zellory
