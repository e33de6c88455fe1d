/*
 * Owns the current device and keeps a ring of the sounds started on it. Play writes the entry and
 * then lets the back end's Start make the sound. Current creates the silent device on first need.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/GameTime.h"

namespace engine {

namespace {

// Deliberately never freed at exit: clips held by statics may outlive any destruction order.
AudioDevice* current = nullptr;

}  // namespace

AudioDevice::AudioDevice() {
  // Room for 32 characters up front, so recording a short clip name needs no allocation.
  for (AudioPlay& p : record_) p.clip.reserve(32);
}

AudioDevice& AudioDevice::Current() {
  if (!current) current = new NullAudioDevice();
  return *current;
}

void AudioDevice::Use(std::unique_ptr<AudioDevice> device) {
  delete current;
  current = device ? device.release() : new NullAudioDevice();
}

void AudioDevice::ForgetClip(std::uint32_t clipId) {
  // Does not go through Current, so a clip that goes before any device exists creates none.
  if (current) current->ClipForgotten(clipId);
}

AudioVoice AudioDevice::Play(const AudioClip& clip, const VoiceSettings& settings) {
  // The 257th play has plays_ at 256 and overwrites slot 0, the oldest entry.
  AudioPlay& p = record_[plays_ % recordCapacity];
  p.clip = clip.name();
  p.pitch = settings.pitch;
  p.time = GameTime::time();
  p.group = settings.group;
  p.loop = settings.loop;
  ++plays_;
  return Start(clip, settings);
}

std::vector<AudioPlay> AudioDevice::RecentPlays(std::size_t count) const {
  const std::uint64_t n = std::min<std::uint64_t>({count, plays_, recordCapacity});
  std::vector<AudioPlay> out;
  out.reserve(n);
  // After 300 plays, a count of 10 reads k from 290 to 299, which are slots 34 to 43.
  for (std::uint64_t k = plays_ - n; k < plays_; ++k) out.push_back(record_[k % recordCapacity]);
  return out;
}

}  // namespace engine
