/*
 * Simulates playback without sound by comparing game time with each sound's start and pass length.
 * Start fills a slot in the voice table and later calls find it by handle. A sound that runs out
 * keeps its slot until it is released or Start reuses it.
 */
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameTime.h"

namespace engine {

bool NullAudioDevice::Playing(const Sound& s) const { return s.loop || GameTime::time() < s.start + s.PassSeconds(); }

AudioVoice NullAudioDevice::Start(const AudioClip& clip, const VoiceSettings& settings) {
  auto [voice, sound] = sounds_.Acquire([this](const Sound& s) { return !Playing(s); });
  sound->clip = clip.id();
  sound->start = GameTime::time();
  sound->clipSeconds = clip.duration();
  sound->pitch = settings.SafePitch();
  // A clip with no samples must not loop, because Playing reports a looping sound as playing
  // whatever its length.
  sound->loop = settings.loop && clip.sampleCount() > 0;
  return voice;
}

void NullAudioDevice::Stop(AudioVoice voice) { sounds_.Release(voice); }

bool NullAudioDevice::IsPlaying(AudioVoice voice) {
  const Sound* s = sounds_.Find(voice);
  return s && Playing(*s);
}

void NullAudioDevice::Change(AudioVoice voice, const VoiceSettings& settings) {
  Sound* s = sounds_.Find(voice);
  if (!s || !Playing(*s)) return;
  // Keep the place within the clip; a sound that stops looping ends at the end of its current pass.
  const double now = GameTime::time();
  // With 2-second passes, 5 seconds gives 2.5, then 0.5 of a pass; changing to pitch 2 puts the
  // start 0.5 seconds ago.
  double done = (now - s->start) / s->PassSeconds();
  done -= std::floor(done);
  s->pitch = settings.SafePitch();
  s->loop = settings.loop;
  s->start = now - done * s->PassSeconds();
}

void NullAudioDevice::ClipForgotten(std::uint32_t clipId) {
  sounds_.ReleaseWhere([&](const Sound& s) { return s.clip == clipId; });
}

std::size_t NullAudioDevice::playingCount() {
  std::size_t n = 0;
  sounds_.ForEachLive([&](const Sound& s) { n += Playing(s); });
  return n;
}

}  // namespace engine
