#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"

namespace engine {

class AudioClip;

// One entry of the record of started sounds.
struct AudioPlay {
  std::string clip;
  float pitch = 1;
  double time = 0;  // game time when it started
  const AudioMixer::Group* group = nullptr;
  bool loop = false;
};

// Where sounds are played. Until a back end installs another, the current device is a silent one whose
// sounds last their clip's length over the pitch, in game time, so everything that asks whether a sound
// is still playing behaves the same with and without a sound card.
class AudioDevice {
 public:
  static constexpr std::size_t recordCapacity = 256;

  AudioDevice();
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  static AudioDevice& Current();
  // Replaces the current device (nullptr: a fresh silent one). Sounds of the old device end.
  static void Use(std::unique_ptr<AudioDevice> device);
  // Called when a clip's samples go (unloaded, or the clip destroyed): the current device ends the
  // clip's sounds and drops what it uploaded for it.
  static void ForgetClip(std::uint32_t clipId);

  virtual const char* name() const = 0;

  // Starts the clip and writes it to the record.
  AudioVoice Play(const AudioClip& clip, const VoiceSettings& settings);
  virtual void Stop(AudioVoice voice) = 0;
  virtual bool IsPlaying(AudioVoice voice) = 0;
  // New pitch, volume, group or looping for a sound that plays.
  virtual void Change(AudioVoice voice, const VoiceSettings& settings) = 0;
  // Once per frame, after the mixer's Update: playing sounds follow the mixer's gains.
  virtual void Update() {}
  virtual std::size_t playingCount() = 0;

  // The newest `count` started sounds, oldest first.
  std::vector<AudioPlay> RecentPlays(std::size_t count = recordCapacity) const;
  // Sounds started on this device since it was made or the record was cleared.
  std::uint64_t playCount() const { return plays_; }
  void ClearRecord() { plays_ = 0; }

 protected:
  virtual AudioVoice Start(const AudioClip& clip, const VoiceSettings& settings) = 0;
  virtual void ClipForgotten(std::uint32_t clipId) = 0;

 private:
  std::array<AudioPlay, recordCapacity> record_;
  std::uint64_t plays_ = 0;
};

}  // namespace engine
