#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A mono sound at 44100 Hz, kept as 16-bit PCM. Clips are assets: they live as long as the sources
// that play them. Each clip has an id that is never reused, so devices can cache uploads by id.
class AudioClip {
 public:
  static constexpr int sampleRate = 44100;

  AudioClip(std::string name, std::vector<std::int16_t> samples);
  // Float samples in [-1, 1]; anything outside is clamped.
  AudioClip(std::string name, std::span<const float> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  std::uint32_t id() const { return id_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t sampleCount() const { return samples_.size(); }
  float duration() const { return static_cast<float>(samples_.size()) / sampleRate; }
  // Largest absolute sample, 1 = full scale.
  float peak() const;

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  std::uint32_t id_;
};

}  // namespace engine
