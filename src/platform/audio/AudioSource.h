#pragma once
#include <array>
#include <cstddef>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips through the current audio device. A source has one main sound (its clip, restarted by
// Play) and up to eight one-shots laid on top, a ninth replacing the oldest; Stop ends them all, as
// does deactivation. Play works whether or not the source is active. A sound whose clip has no samples
// yet is skipped, except a looping main sound (music): that one starts as soon as its clip is ready.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClip* clip() const { return clip_; }
  void clip(const AudioClip* c) { clip_ = c; }
  float pitch() const { return settings_.pitch; }
  void pitch(float p);
  bool loop() const { return settings_.loop; }
  void loop(bool on);
  float volume() const { return settings_.volume; }
  void volume(float v);
  const AudioMixer::Group* output() const { return settings_.group; }
  void output(const AudioMixer::Group* group);
  // Play the clip whenever the source becomes active.
  bool playOnAwake() const { return playOnAwake_; }
  void playOnAwake(bool on) { playOnAwake_ = on; }

  void Play();
  void PlayOneShot(const AudioClip* oneShot);
  void Stop();
  bool isPlaying() const;
  // Volume times the gain of the output group, as heard now.
  float EffectiveGain() const { return settings_.Gain(); }

  // Sources that exist now.
  static std::size_t Count() { return count_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Changed();

  // One-shots beyond this many at once replace the oldest.
  static constexpr std::size_t maxOneShots = 8;

  const AudioClip* clip_ = nullptr;
  VoiceSettings settings_;
  bool playOnAwake_ = false;
  AudioVoice main_;
  bool awaitingClip_ = false;
  std::array<AudioVoice, maxOneShots> oneShots_{};
  std::size_t nextOneShot_ = 0;
  static inline std::size_t count_ = 0;
};

}  // namespace engine
