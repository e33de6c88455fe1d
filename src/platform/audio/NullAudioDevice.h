#pragma once
#include <cstdint>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceTable.h"

namespace engine {

// The silent device of headless runs and tests, and the fallback when no sound card opens.
class NullAudioDevice : public AudioDevice {
 public:
  const char* name() const override { return "null"; }
  void Stop(AudioVoice voice) override;
  bool IsPlaying(AudioVoice voice) override;
  void Change(AudioVoice voice, const VoiceSettings& settings) override;
  std::size_t playingCount() override;

 protected:
  AudioVoice Start(const AudioClip& clip, const VoiceSettings& settings) override;
  void ClipForgotten(std::uint32_t clipId) override;

 private:
  struct Sound {
    std::uint32_t clip = 0;
    double start = 0;  // game time at which the current pass through the clip began
    float clipSeconds = 0;
    float pitch = 1;
    bool loop = false;
    double PassSeconds() const { return clipSeconds / pitch; }
  };
  bool Playing(const Sound& s) const;

  VoiceTable<Sound> sounds_;
};

}  // namespace engine
