#include "audio/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/device/Random.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

SoundManager::SoundManager() {
  engine::AudioMixer& mixer = engine::AudioMixer::Current();
  sfxOutput = mixer.FindGroup("Sfx");
  sfxDefault = &mixer.DefineSnapshot("SfxDefault", {{"Sfx", 1}});
  sfxMuted = &mixer.DefineSnapshot("SfxMuted", {{"Sfx", 0}});
  musicDefault = &mixer.DefineSnapshot("MusicDefault", {{"Music", 1}});
  musicMuted = &mixer.DefineSnapshot("MusicMuted", {{"Music", 0}});
}

void SoundManager::Awake() {
  _instance = this;
  if (!musicSource) {
    musicSource = &gameObject().AddComponent<engine::AudioSource>();
    musicSource->loop(true);
    musicSource->output(engine::AudioMixer::Current().FindGroup("Music"));
  }
}

void SoundManager::Start() {
  // At start the stored settings apply at once: a muted player must not hear the music fade out.
  Transition(SfxOn() ? sfxDefault : sfxMuted, 0);
  Transition(MusicOn() ? musicDefault : musicMuted, 0);
  if (!music.empty())
    PlayMusic(music[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(music.size())))]);
}

void SoundManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void SoundManager::Transition(const engine::AudioMixer::Snapshot* snapshot, float seconds) {
  if (snapshot) engine::AudioMixer::Current().TransitionTo(*snapshot, seconds);
}

void SoundManager::PlaySfx(const engine::AudioClip* clip, float pitch) {
  if (!clip) return;
  engine::AudioSource* source = GetFreeSource();
  source->pitch(pitch);
  source->clip(clip);
  source->Play();
}

void SoundManager::PlayMusic(const engine::AudioClip* clip, float pitch) {
  if (!_instance || !_instance->musicSource) {
    engine::Log::Warning("No sound manager to play music");
    return;
  }
  engine::AudioSource& source = *_instance->musicSource;
  const engine::AudioClip* previous = source.clip();
  if (clip) clip->LoadAudioData();
  source.pitch(pitch);
  source.clip(clip);
  source.Play();
  // Only the track that plays is kept in memory, where tracks are made on a worker. Where they are made
  // on the frame thread (the browser, headless runs), a track once made is kept, so that no track
  // change pauses a frame to make the same track again.
  if (previous && previous != clip && engine::AudioLoader::deferred()) previous->UnloadAudioData();
}

void SoundManager::StopMusic() {
  if (musicSource) musicSource->Stop();
}

bool SoundManager::SfxOn() { return engine::Preferences::GetInt("SfxOn", 1) == 1; }

void SoundManager::SfxOn(bool on) {
  Transition(on ? sfxDefault : sfxMuted, timeToReachSnapshot);
  engine::Preferences::SetInt("SfxOn", on ? 1 : 0);
  OnSoundsChange.Raise();
}

bool SoundManager::MusicOn() { return engine::Preferences::GetInt("MusicOn", 1) == 1; }

void SoundManager::MusicOn(bool on) {
  Transition(on ? musicDefault : musicMuted, timeToReachSnapshot);
  engine::Preferences::SetInt("MusicOn", on ? 1 : 0);
  OnMusicChange.Raise();
}

void SoundManager::MuteAudio(AudioType type) {
  if (type == AudioType::MUSIC)
    MusicOn(!MusicOn());
  else if (type == AudioType::SOUNDS)
    SfxOn(!SfxOn());
}

void SoundManager::CreateSources(int count) {
  for (int k = 0; k < count; ++k) {
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.output(sfxOutput);
    source.playOnAwake(false);
    sources.push_back(&source);
  }
}

engine::AudioSource* SoundManager::GetFreeSource() {
  for (engine::AudioSource* s : sources)
    if (!s->isPlaying()) return s;
  CreateSources(1);
  return sources.back();
}

}  // namespace Zellory
