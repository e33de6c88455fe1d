#include "audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zellory {

namespace {

float Smooth(float x) { return x * x * (3 - 2 * x); }

}  // namespace

float Synth::NoteFrequency(int midiNote) { return 440.f * std::pow(2.f, (midiNote - 69) / 12.f); }

std::size_t Synth::Samples(float seconds) { return static_cast<std::size_t>(std::max(0.f, seconds) * rate); }

void Synth::ApplyEnvelope(std::vector<float>& samples, std::size_t attack, std::size_t release) {
  const std::size_t count = samples.size();
  for (std::size_t k = 0; k < std::min(attack, count); ++k)
    samples[k] *= Smooth(static_cast<float>(k) / static_cast<float>(attack));
  for (std::size_t k = count - std::min(release, count); k < count; ++k)
    samples[k] *= Smooth(static_cast<float>(count - k) / static_cast<float>(release));
}

std::vector<float> Synth::Render(const Tone& tone) {
  const std::size_t count = Samples(tone.seconds);
  std::vector<float> out(count);
  if (count == 0 || tone.frequency <= 0) return out;
  // A unit phasor turned by one sample's angle; its powers give the harmonics. Within a block every
  // sample is the block's start times a precomputed power of the turn, so the samples do not wait on
  // each other. A glide moves the frequency on from block to block.
  constexpr std::size_t block = 64;
  const double end = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
  const double glide = std::pow(end / tone.frequency, static_cast<double>(block) / static_cast<double>(count));
  const double fall = std::exp(-static_cast<double>(tone.decay) / rate);
  std::array<double, block> turnRe{}, turnIm{}, level{};
  for (std::size_t j = 0; j < block; ++j) level[j] = std::pow(fall, static_cast<double>(j + 1));
  double frequency = tone.frequency;
  double re = 1, im = 0;
  double gain = tone.gain;
  for (std::size_t first = 0; first < count; first += block) {
    if (first == 0 || glide != 1) {
      const double angle = 2 * std::numbers::pi * frequency / rate;
      for (std::size_t j = 0; j < block; ++j) {
        turnRe[j] = std::cos(angle * static_cast<double>(j + 1));
        turnIm[j] = std::sin(angle * static_cast<double>(j + 1));
      }
    }
    std::array<double, 4> h{};
    for (std::size_t k = 0; k < h.size(); ++k)
      h[k] = frequency * static_cast<double>(k + 1) > 18000 ? 0 : tone.harmonics[k];
    const std::size_t n = std::min(block, count - first);
    for (std::size_t j = 0; j < n; ++j) {
      const double r1 = re * turnRe[j] - im * turnIm[j];
      const double i1 = re * turnIm[j] + im * turnRe[j];
      const double r2 = r1 * r1 - i1 * i1, i2 = 2 * r1 * i1;
      const double i3 = r2 * i1 + i2 * r1;
      const double i4 = 2 * r2 * i2;
      out[first + j] = static_cast<float>((h[0] * i1 + h[1] * i2 + h[2] * i3 + h[3] * i4) * gain * level[j]);
    }
    const double r = re * turnRe[block - 1] - im * turnIm[block - 1];
    im = re * turnIm[block - 1] + im * turnRe[block - 1];
    re = r;
    gain *= level[block - 1];
    frequency *= glide;
  }
  ApplyEnvelope(out, Samples(tone.attack), Samples(tone.release));
  return out;
}

std::vector<float> Synth::Render(const Noise& noise) {
  const std::size_t count = Samples(noise.seconds);
  std::vector<float> out(count);
  std::uint32_t state = noise.seed ? noise.seed : 1;
  float smooth = 0;
  for (std::size_t k = 0; k < count; ++k) {
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.f;
    smooth += noise.smoothing * (white - smooth);
    out[k] = smooth * noise.gain;
  }
  ApplyEnvelope(out, Samples(noise.attack), Samples(noise.release));
  return out;
}

void Synth::Mix(std::vector<float>& buffer, double atSeconds, std::span<const float> samples) {
  const auto at = static_cast<std::size_t>(std::max(0.0, atSeconds) * rate);
  if (buffer.size() < at + samples.size()) buffer.resize(at + samples.size());
  for (std::size_t k = 0; k < samples.size(); ++k) buffer[at + k] += samples[k];
}

void Synth::MixLooped(std::vector<float>& buffer, std::size_t at, std::span<const float> samples) {
  const std::size_t n = buffer.size();
  if (n == 0) return;
  std::size_t pos = at % n;
  std::size_t done = 0;
  while (done < samples.size()) {
    const std::size_t run = std::min(samples.size() - done, n - pos);
    for (std::size_t k = 0; k < run; ++k) buffer[pos + k] += samples[done + k];
    done += run;
    pos = 0;
  }
}

void Synth::Normalize(std::vector<float>& buffer, float peak) {
  float top = 0;
  for (float v : buffer) top = std::max(top, std::abs(v));
  if (top <= 0) return;
  const float scale = peak / top;
  for (float& v : buffer) v *= scale;
}

}  // namespace Zellory
