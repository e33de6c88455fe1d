#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A mono sound, kept as 16-bit PCM at 44100 Hz (or a lower rate given when it is filled). Clips are assets: they live
// as long as the sources that play them. Each clip has an id that is never reused, so devices can cache uploads by id.
// A clip can be made before its sound exists (synthesised on another thread, say): until Fill it is
// empty, so playing it is silent and a device uploads nothing.
class AudioClip {
 public:
  static constexpr int sampleRate = 44100;

  AudioClip(std::string name, std::vector<std::int16_t> samples);
  // Float samples in [-1, 1]; anything outside is clamped.
  AudioClip(std::string name, std::span<const float> samples);
  // A clip whose samples come later.
  explicit AudioClip(std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  std::uint32_t id() const { return id_; }
  // Sets the samples of a clip made without them, at `rate` samples a second; once, from any thread.
  void Fill(std::span<const float> samples, int rate = sampleRate);
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Clips made without samples that have not been filled yet.
  static int pendingCount() { return pending_.load(std::memory_order_acquire); }

  const std::vector<std::int16_t>& samples() const;
  std::size_t sampleCount() const { return samples().size(); }
  int rate() const { return ready() ? rate_ : sampleRate; }
  float duration() const { return static_cast<float>(sampleCount()) / static_cast<float>(rate()); }
  // Largest absolute sample, 1 = full scale.
  float peak() const;

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;  // read only once ready_ is set
  std::uint32_t id_;
  int rate_ = sampleRate;
  std::atomic<bool> ready_{true};
  static inline std::atomic<int> pending_{0};
};

}  // namespace engine
