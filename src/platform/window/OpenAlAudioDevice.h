#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceTable.h"

namespace engine {

// Sound through OpenAL. Each playing sound holds an OpenAL source, made when no finished one is free
// and reused afterwards; each clip is uploaded to a buffer on its first play and kept until its
// samples go.
class OpenAlAudioDevice : public AudioDevice {
 public:
  // The OpenAL device when a sound output opens; otherwise a warning and the silent device.
  static std::unique_ptr<AudioDevice> Open();
  ~OpenAlAudioDevice() override;

  const char* name() const override { return "OpenAL"; }
  void Stop(AudioVoice voice) override;
  bool IsPlaying(AudioVoice voice) override;
  void Change(AudioVoice voice, const VoiceSettings& settings) override;
  void Update() override;
  std::size_t playingCount() override;
  // Clips whose samples the device holds a copy of.
  std::size_t uploadedClipCount() const { return buffers_.size(); }

 protected:
  AudioVoice Start(const AudioClip& clip, const VoiceSettings& settings) override;
  void ClipForgotten(std::uint32_t clipId) override;

 private:
  struct Sound {
    ALuint source = 0;
    std::uint32_t clip = 0;
    VoiceSettings settings;
  };

  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context);
  static bool Ended(const Sound& s);
  static void Apply(Sound& s, const VoiceSettings& settings);
  ALuint Buffer(const AudioClip& clip);
  bool NewSource(Sound& s);
  void Fail(const char* what);

  ALCdevice* device_;
  ALCcontext* context_;
  VoiceTable<Sound> sounds_;
  std::unordered_map<std::uint32_t, ALuint> buffers_;  // by clip id
  std::uint64_t mixerChanges_ = 0;
  bool failed_ = false;
};

}  // namespace engine
