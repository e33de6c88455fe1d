#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Zellory {

// Building blocks of the game's sounds: soft-edged tones with a few harmonics and an optional pitch
// glide, and smoothed noise, mixed into float buffers at the clip rate. Pure arithmetic, so the same
// build always makes the same samples.
class Synth {
 public:
  static constexpr int rate = engine::AudioClip::sampleRate;

  struct Tone {
    float frequency = 440;
    float endFrequency = 0;  // glides there by the end; 0: steady
    float seconds = 0.2f;
    float gain = 0.5f;
    float attack = 0.005f;                       // fade in
    float release = 0.05f;                       // fade out, inside `seconds`
    float decay = 0;                             // exponential fall per second
    std::array<float, 4> harmonics{1, 0, 0, 0};  // amplitudes of partials 1 to 4
  };

  struct Noise {
    float seconds = 0.2f;
    float gain = 0.2f;
    float attack = 0.01f;
    float release = 0.1f;
    float smoothing = 0.1f;  // 1: raw noise; smaller: darker
    std::uint32_t seed = 1;
  };

  static std::vector<float> Render(const Tone& tone);
  static std::vector<float> Render(const Noise& noise);
  // Mixes samples in from `atSeconds`, growing the buffer as needed.
  static void Mix(std::vector<float>& buffer, double atSeconds, std::span<const float> samples);
  // Mixes samples in from sample `at`, fading out over the last `fadeOut` of them; what runs past the
  // end continues from the start, so a buffer played in a loop has no seam.
  static void MixLooped(std::vector<float>& buffer, std::size_t at, std::span<const float> samples,
                        std::size_t fadeOut = 0);
  // Scales the buffer so that its largest sample is `peak`.
  static void Normalize(std::vector<float>& buffer, float peak);

  // Soft fade in over the first `attack` samples and out over the last `release`.
  static void ApplyEnvelope(std::vector<float>& samples, std::size_t attack, std::size_t release);

  static float NoteFrequency(int midiNote);
  static std::size_t Samples(float seconds);
};

}  // namespace Zellory
