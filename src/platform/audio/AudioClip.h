#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A mono sound, kept as 16-bit PCM at 44100 Hz (or the rate its recipe gives). Clips are assets: they
// live as long as the sources that play them. Each clip has an id that is never reused, so devices can
// cache uploads by id.
// A clip made from a recipe (a function that makes its samples, at once or a slice at a time) holds
// none until LoadAudioData, which runs the recipe through the AudioLoader (on its worker thread, once deferred); until
// the samples are there the clip is empty, so playing it is silent and a device uploads nothing. UnloadAudioData drops
// the samples again, and what devices uploaded of them. Loading changes what a clip holds, not what it
// is, so both work on a const clip.
class AudioClip {
 public:
  static constexpr int sampleRate = 44100;

  enum class LoadState { Unloaded, Loading, Loaded };
  struct Sound {
    std::vector<float> samples;  // in [-1, 1]; anything outside is clamped
    int rate = sampleRate;
  };
  using Recipe = std::function<Sound()>;
  // Each call does a slice of the work; the last one gives the sound.
  using Slices = std::function<std::optional<Sound>()>;
  using SlicedRecipe = std::function<Slices()>;

  AudioClip(std::string name, std::vector<std::int16_t> samples);
  AudioClip(std::string name, std::span<const float> samples);
  AudioClip(std::string name, Recipe recipe);
  AudioClip(std::string name, SlicedRecipe recipe);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  std::uint32_t id() const { return id_; }

  // Starts making the samples of an unloaded clip; false for a clip that has no recipe to make them.
  bool LoadAudioData() const;
  // Drops the samples of a clip made from a recipe (which stops its sounds on the current device);
  // false for one that could not make them again.
  bool UnloadAudioData() const;
  LoadState loadState() const { return data_->state.load(std::memory_order_acquire); }
  bool ready() const { return loadState() == LoadState::Loaded; }
  // Clips whose samples are being made.
  static int pendingCount() { return pending_.load(std::memory_order_acquire); }

  const std::vector<std::int16_t>& samples() const;
  std::size_t sampleCount() const { return samples().size(); }
  int rate() const { return ready() ? data_->rate : sampleRate; }
  float duration() const { return static_cast<float>(sampleCount()) / static_cast<float>(rate()); }
  // Largest absolute sample, 1 = full scale.
  float peak() const;
  // Bytes its samples take in memory now.
  std::size_t memorySize() const;

 private:
  // Shared with the loading job, which may outlive the clip.
  struct Data {
    explicit Data(SlicedRecipe r = {})
        : recipe(std::move(r)), state(recipe ? LoadState::Unloaded : LoadState::Loaded) {}
    const SlicedRecipe recipe;
    std::mutex mutex;                   // orders loading, its end and unloading
    std::vector<std::int16_t> samples;  // read only while loaded
    int rate = sampleRate;
    std::atomic<LoadState> state;
  };
  // One slice of making the samples; true once they are there or no longer wanted.
  static bool MakeSlice(const std::shared_ptr<Data>& data, Slices& slices);

  std::string name_;
  std::shared_ptr<Data> data_;
  std::uint32_t id_;
  static inline std::atomic<int> pending_{0};
};

}  // namespace engine
