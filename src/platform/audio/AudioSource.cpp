/*
 * Turns a source's settings into voices on the current device, one for its clip and a fixed set of
 * slots for one-shots. The source keeps only the voice handles and asks the device whether they
 * still play. Setters that affect running sounds pass through Changed, and Update starts looping
 * music whose clip was not ready at Play.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace engine {

AudioSource::AudioSource() { ++count_; }

AudioSource::~AudioSource() {
  Stop();
  --count_;
}

void AudioSource::pitch(float p) {
  settings_.pitch = p;
  Changed();
}

void AudioSource::loop(bool on) {
  settings_.loop = on;
  Changed();
}

void AudioSource::volume(float v) {
  settings_.volume = v < 0 ? 0 : v;
  Changed();
}

void AudioSource::output(const AudioMixer::Group* group) {
  settings_.group = group;
  Changed();
}

void AudioSource::Changed() {
  AudioDevice& device = AudioDevice::Current();
  device.Change(main_, settings_);
  VoiceSettings once = settings_;
  // One-shots stay unlooped even when the source loops, or they would not end by themselves.
  once.loop = false;
  for (AudioVoice v : oneShots_) device.Change(v, once);
}

void AudioSource::Play() {
  AudioDevice& device = AudioDevice::Current();
  // Stopped before main_ is overwritten; otherwise the old sound would play on with no handle to
  // end it.
  device.Stop(main_);
  main_ = clip_ ? device.Play(*clip_, settings_) : AudioVoice{};
  awaitingClip_ = clip_ && !clip_->ready() && settings_.loop;
}

void AudioSource::Update() {
  // Play works the flag out again, and with the clip ready it turns false, so the music starts
  // once.
  if (awaitingClip_ && clip_ && clip_->ready()) Play();
}

void AudioSource::PlayOneShot(const AudioClip* oneShot) {
  if (!oneShot) return;
  AudioDevice& device = AudioDevice::Current();
  // Used only when no slot is free. Filled in order, slots 0 to 7 leave this at 0, so the ninth
  // sound replaces the first and the tenth the second.
  std::size_t slot = nextOneShot_;
  for (std::size_t k = 0; k < maxOneShots; ++k)
    if (!device.IsPlaying(oneShots_[k])) {
      slot = k;
      break;
    }
  device.Stop(oneShots_[slot]);
  VoiceSettings once = settings_;
  once.loop = false;
  oneShots_[slot] = device.Play(*oneShot, once);
  nextOneShot_ = (slot + 1) % maxOneShots;
}

void AudioSource::Stop() {
  AudioDevice& device = AudioDevice::Current();
  device.Stop(main_);
  main_ = {};
  // Without this, Update would start stopped music once its clip is ready.
  awaitingClip_ = false;
  for (AudioVoice& v : oneShots_) {
    device.Stop(v);
    v = {};
  }
}

bool AudioSource::isPlaying() const {
  AudioDevice& device = AudioDevice::Current();
  if (device.IsPlaying(main_)) return true;
  for (AudioVoice v : oneShots_)
    if (device.IsPlaying(v)) return true;
  return false;
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
