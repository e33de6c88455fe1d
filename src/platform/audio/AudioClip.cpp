/*
 * Keeps a clip's 16-bit samples, either given at construction or made by a recipe on request.
 * LoadAudioData marks the clip Loading and posts a job, MakeSlice advances the recipe and
 * publishes the result, and UnloadAudioData drops the samples so that they can be made again. The
 * state lives in Data, which the job shares with the clip, and changes under its mutex. Whichever
 * step takes a clip out of Loading also lowers pending_, exactly once.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLoader.h"

namespace engine {

namespace {

std::uint32_t NextClipId() {
  static std::uint32_t next = 0;
  return ++next;
}

std::vector<std::int16_t> Quantize(std::span<const float> samples) {
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t k = 0; k < samples.size(); ++k) {
    // Full scale is 32767 on both sides, so -1 gives -32767 and 0.5 gives 16383.5, rounded to
    // 16384.
    const float v = std::clamp(samples[k], -1.f, 1.f) * 32767.f;
    out[k] = static_cast<std::int16_t>(static_cast<std::int32_t>(v + (v < 0 ? -0.5f : 0.5f)));  // half away from 0
  }
  return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), data_(std::make_shared<Data>()), id_(NextClipId()) {
  data_->samples = std::move(samples);
}

AudioClip::AudioClip(std::string name, std::span<const float> samples)
    : AudioClip(std::move(name), Quantize(samples)) {}

// A plain recipe becomes a sliced one whose first slice returns the whole sound, so loading has a
// single path.
AudioClip::AudioClip(std::string name, Recipe recipe)
    : AudioClip(std::move(name), SlicedRecipe([recipe = std::move(recipe)] {
                  return Slices([recipe]() -> std::optional<Sound> { return recipe(); });
                })) {}

AudioClip::AudioClip(std::string name, SlicedRecipe recipe)
    : name_(std::move(name)), data_(std::make_shared<Data>(std::move(recipe))), id_(NextClipId()) {}

AudioClip::~AudioClip() {
  {
    std::lock_guard lock(data_->mutex);
    if (loadState() == LoadState::Loading) --pending_;
    data_->state = LoadState::Unloaded;  // a job still running for it keeps what it made to itself
  }
  AudioDevice::ForgetClip(id_);
}

// True means loaded or on the way, not that samples can be read yet. A call during Loading posts
// no second job.
bool AudioClip::LoadAudioData() const {
  if (!data_->recipe) return ready();
  {
    std::lock_guard lock(data_->mutex);
    if (loadState() != LoadState::Unloaded) return true;
    data_->state = LoadState::Loading;
    ++pending_;
  }
  // The weak pointer lets a queued job end quietly once the clip is gone, and the slices kept in
  // the job carry its progress from one call to the next.
  AudioLoader::Post([data = std::weak_ptr<Data>(data_), slices = Slices()]() mutable {
    const std::shared_ptr<Data> d = data.lock();
    return !d || MakeSlice(d, slices);
  });
  return true;
}

bool AudioClip::MakeSlice(const std::shared_ptr<Data>& data, Slices& slices) {
  if (data->state.load(std::memory_order_acquire) != LoadState::Loading) return true;  // unloaded meanwhile
  if (!slices) slices = data->recipe();
  int rate = sampleRate;
  std::vector<std::int16_t> samples;
  {
    // The sound is made without the lock, so a slow recipe does not hold up an unload.
    const std::optional<Sound> sound = slices();
    if (!sound) return false;
    rate = sound->rate;
    samples = Quantize(sound->samples);
  }
  std::lock_guard lock(data->mutex);
  // The clip may have been unloaded while the slice ran; pending_ was lowered then, so it must not
  // be lowered again here.
  if (data->state.load(std::memory_order_relaxed) != LoadState::Loading) return true;
  data->samples = std::move(samples);
  data->rate = rate;
  // Stored after samples and rate, so a reader that sees Loaded through an acquire load sees them
  // too.
  data->state.store(LoadState::Loaded, std::memory_order_release);
  --pending_;
  return true;
}

bool AudioClip::UnloadAudioData() const {
  if (!data_->recipe) return false;
  // Sounds of the clip stop, and devices drop their copies, before the samples go.
  AudioDevice::ForgetClip(id_);
  std::lock_guard lock(data_->mutex);
  if (loadState() == LoadState::Loading) --pending_;
  data_->state.store(LoadState::Unloaded, std::memory_order_release);
  // The swap frees the memory, whereas clear() would keep the capacity that memorySize counts.
  std::vector<std::int16_t>().swap(data_->samples);
  return true;
}

// The reference is to the live data, not a copy, so unloading empties it for whoever still holds
// it.
const std::vector<std::int16_t>& AudioClip::samples() const {
  static const std::vector<std::int16_t> none;
  return ready() ? data_->samples : none;
}

std::size_t AudioClip::memorySize() const {
  std::lock_guard lock(data_->mutex);
  return data_->samples.capacity() * sizeof(std::int16_t);
}

// A clip that is not ready gives 0. Samples passed in directly may hold -32768, which comes out
// slightly above 1.
float AudioClip::peak() const {
  int top = 0;
  for (std::int16_t s : samples()) top = std::max(top, std::abs(static_cast<int>(s)));
  return static_cast<float>(top) / 32767.f;
}

}  // namespace engine
