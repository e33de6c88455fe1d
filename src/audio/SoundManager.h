#pragma once
#include <vector>

#include "audio/AudioType.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Zellory {

// The game's single point for sound: effects on a pool of sources that grows to the largest number
// playing at once, one music track at a time, and the two on/off settings. Muting moves a mixer
// snapshot instead of stopping anything, so effects and music keep running silently and come back
// where they are. A track is loaded when it is chosen and unloaded when another replaces it; it
// starts as soon as its samples are ready.
class SoundManager : public engine::Component {
 public:
  static inline engine::CallbackList<void(), SoundManager> OnSoundsChange;
  static inline engine::CallbackList<void(), SoundManager> OnMusicChange;

  // Scene values. The defaults are the "Sfx" group and the snapshots "SfxDefault", "SfxMuted",
  // "MusicDefault", "MusicMuted" of the current mixer; without a music source one is added in Awake,
  // looping, on the "Music" group.
  const engine::AudioMixer::Group* sfxOutput = nullptr;
  float timeToReachSnapshot = 0.5f;
  const engine::AudioMixer::Snapshot* sfxDefault = nullptr;
  const engine::AudioMixer::Snapshot* sfxMuted = nullptr;
  const engine::AudioMixer::Snapshot* musicDefault = nullptr;
  const engine::AudioMixer::Snapshot* musicMuted = nullptr;
  engine::AudioSource* musicSource = nullptr;
  std::vector<const engine::AudioClip*> music;

  SoundManager();

  static SoundManager* Instance() { return _instance; }

  void PlaySfx(const engine::AudioClip* clip, float pitch = 1.0f);
  static void PlayMusic(const engine::AudioClip* clip, float pitch = 1.0f);
  void StopMusic();

  static bool SfxOn();
  void SfxOn(bool on);
  static bool MusicOn();
  void MusicOn(bool on);
  void MuteAudio(AudioType type);

  void CreateSources(int count);
  engine::AudioSource* GetFreeSource();
  const std::vector<engine::AudioSource*>& Sources() const { return sources; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Transition(const engine::AudioMixer::Snapshot* snapshot, float seconds);

  static inline SoundManager* _instance = nullptr;
  std::vector<engine::AudioSource*> sources;
};

}  // namespace Zellory
