/*
 * Plays clips on OpenAL sources kept in a table of voices. Start finds or uploads the clip's
 * buffer, takes a slot, gives it a source if it has none, then attaches the buffer, applies the
 * settings and plays. Buffers are shared by clip id, so several sounds can play from one upload.
 * Settings stay with each sound, which lets Update recompute the gains when the mixer's change
 * counter moves.
 */
#include "platform/window/OpenAlAudioDevice.h"

#if __has_include(<AL/efx.h>)
#include <AL/alext.h>
#include <AL/efx.h>
#endif

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> OpenAlAudioDevice::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Warning("No sound output could be opened; the game runs without sound");
    return std::make_unique<NullAudioDevice>();
  }
  // Mixing at the clips' own rate needs no resampling for the effects, and the game uses no effect
  // sends. Effects peak at half scale and the music lower, so the output limiter, which would cost
  // more than half of the mixing while music plays on a still screen, is left off. The browser's
  // OpenAL has neither effects nor a limiter to turn off.
#if defined(ALC_MAX_AUXILIARY_SENDS) && defined(ALC_OUTPUT_LIMITER_SOFT)
  const ALCint attributes[] = {
      ALC_FREQUENCY, AudioClip::sampleRate, ALC_MAX_AUXILIARY_SENDS, 0, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
#else
  const ALCint attributes[] = {ALC_FREQUENCY, AudioClip::sampleRate, 0};
#endif
  ALCcontext* context = alcCreateContext(device, attributes);
  // A failure undoes the earlier steps in reverse, context before device, and the caller gets the
  // silent device rather than null.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::Warning("The sound output could not be set up; the game runs without sound");
    return std::make_unique<NullAudioDevice>();
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<AudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context), mixerChanges_(AudioMixer::Current().changes()) {
  Log::Info(std::string("Sound output: ") + alcGetString(device, ALC_DEVICE_SPECIFIER));
}

// The order matters: OpenAL refuses to delete a buffer that a source still uses, and these calls
// need the context to be current. It is therefore released and destroyed only after the sources
// and buffers are gone, and the device is closed last.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  sounds_.ForEach([](Sound& s) {
    if (!s.source) return;
    alSourceStop(s.source);
    alDeleteSources(1, &s.source);
  });
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Paused counts as not ended, so a paused sound keeps its slot. A slot without a source counts as
// ended.
bool OpenAlAudioDevice::Ended(const Sound& s) {
  if (!s.source) return true;
  ALint state = AL_STOPPED;
  alGetSourcei(s.source, AL_SOURCE_STATE, &state);
  return state != AL_PLAYING && state != AL_PAUSED;
}

// The source must exist already. The settings are stored because Update needs them later to work
// out the gain again.
void OpenAlAudioDevice::Apply(Sound& s, const VoiceSettings& settings) {
  s.settings = settings;
  alSourcef(s.source, AL_PITCH, settings.SafePitch());
  alSourcef(s.source, AL_GAIN, settings.Gain());
  alSourcei(s.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

// Logs the first failure only; later ones stay quiet even when `what` differs, so repeated plays
// cannot flood the log.
void OpenAlAudioDevice::Fail(const char* what) {
  if (failed_) return;
  failed_ = true;
  Log::Warning(std::string("OpenAL could not ") + what + "; some sounds stay silent");
}

// Returns 0 on failure. A failed upload is not remembered, so the next play of the clip tries
// again.
ALuint OpenAlAudioDevice::Buffer(const AudioClip& clip) {
  if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
  // alGetError returns and clears the stored error, so an older one is not blamed on the call
  // below.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    Fail("make a buffer");
    return 0;
  }
  // OpenAL wants the size in bytes: 1000 samples of 16 bits make 2000.
  alBufferData(buffer, AL_FORMAT_MONO16, clip.samples().data(),
               static_cast<ALsizei>(clip.sampleCount() * sizeof(std::int16_t)), clip.rate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Fail("upload a clip");
    return 0;
  }
  buffers_.emplace(clip.id(), buffer);
  return buffer;
}

bool OpenAlAudioDevice::NewSource(Sound& s) {
  alGetError();
  alGenSources(1, &s.source);
  if (alGetError() != AL_NO_ERROR) {
    // Zero marks the slot as having no source, which Ended and the destructor check for.
    s.source = 0;
    Fail("make a source");
    return false;
  }
  // Sounds sit at the listener: no distance fading, no panning.
  alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s.source, AL_POSITION, 0, 0, 0);
  alSourcef(s.source, AL_ROLLOFF_FACTOR, 0);
  return true;
}

AudioVoice OpenAlAudioDevice::Start(const AudioClip& clip, const VoiceSettings& settings) {
  if (clip.sampleCount() == 0) return {};
  const ALuint buffer = Buffer(clip);
  if (!buffer) return {};
  // Passing Ended lets the table judge which slots hold finished sounds.
  auto [voice, s] = sounds_.Acquire(Ended);
  if (!s->source && !NewSource(*s)) {
    sounds_.Release(voice);
    return {};
  }
  // OpenAL rejects a buffer change on a playing or paused source, so a reused one is stopped
  // first.
  alSourceStop(s->source);
  alSourcei(s->source, AL_BUFFER, static_cast<ALint>(buffer));
  s->clip = clip.id();
  Apply(*s, settings);
  alSourcePlay(s->source);
  return voice;
}

void OpenAlAudioDevice::Stop(AudioVoice voice) {
  if (Sound* s = sounds_.Find(voice)) {
    alSourceStop(s->source);
    sounds_.Release(voice);
  }
}

bool OpenAlAudioDevice::IsPlaying(AudioVoice voice) {
  const Sound* s = sounds_.Find(voice);
  return s && !Ended(*s);
}

void OpenAlAudioDevice::Change(AudioVoice voice, const VoiceSettings& settings) {
  if (Sound* s = sounds_.Find(voice)) Apply(*s, settings);
}

void OpenAlAudioDevice::Update() {
  const std::uint64_t changes = AudioMixer::Current().changes();
  // An unchanged counter means that no gain needs recomputing.
  if (changes == mixerChanges_) return;
  mixerChanges_ = changes;
  sounds_.ForEachLive([](Sound& s) {
    if (s.source) alSourcef(s.source, AL_GAIN, s.settings.Gain());
  });
}

std::size_t OpenAlAudioDevice::playingCount() {
  std::size_t n = 0;
  sounds_.ForEachLive([&](const Sound& s) { n += !Ended(s); });
  return n;
}

void OpenAlAudioDevice::ClipForgotten(std::uint32_t clipId) {
  auto it = buffers_.find(clipId);
  if (it == buffers_.end()) return;
  // Slots are matched by clip id and not by whether they play, because a finished source still
  // holds its buffer. Each must let go of it before the deletion below can succeed.
  sounds_.ForEach([&](Sound& s) {
    if (s.clip != clipId || !s.source) return;
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    s.clip = 0;
  });
  alDeleteBuffers(1, &it->second);
  buffers_.erase(it);
}

}  // namespace engine
