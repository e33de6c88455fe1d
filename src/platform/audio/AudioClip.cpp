#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/audio/AudioDevice.h"

namespace engine {

namespace {

std::uint32_t NextClipId() {
  static std::uint32_t next = 0;
  return ++next;
}

std::vector<std::int16_t> Quantize(std::span<const float> samples) {
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const float v = std::clamp(samples[k], -1.f, 1.f) * 32767.f;
    out[k] = static_cast<std::int16_t>(static_cast<std::int32_t>(v + (v < 0 ? -0.5f : 0.5f)));  // half away from 0
  }
  return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)), id_(NextClipId()) {}

AudioClip::AudioClip(std::string name, std::span<const float> samples)
    : AudioClip(std::move(name), Quantize(samples)) {}

AudioClip::AudioClip(std::string name) : name_(std::move(name)), id_(NextClipId()), ready_(false) { ++pending_; }

AudioClip::~AudioClip() {
  if (!ready()) --pending_;
  AudioDevice::ForgetClip(id_);
}

void AudioClip::Fill(std::span<const float> samples, int rate) {
  if (ready()) return;
  samples_ = Quantize(samples);
  rate_ = rate;
  ready_.store(true, std::memory_order_release);
  --pending_;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  static const std::vector<std::int16_t> none;
  return ready() ? samples_ : none;
}

float AudioClip::peak() const {
  int top = 0;
  for (std::int16_t s : samples()) top = std::max(top, std::abs(static_cast<int>(s)));
  return static_cast<float>(top) / 32767.f;
}

}  // namespace engine
