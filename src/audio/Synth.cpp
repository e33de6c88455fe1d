/*
 * Turns tone and noise descriptions into float samples and combines them in buffers. Both Render
 * overloads size their output with Samples, generate it and shape it in ApplyEnvelope; the result
 * can then be added with Mix or MixLooped. Sums are not clipped, so a mix may pass 1 until
 * Normalize scales it. No state is kept between calls.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zellory {

namespace {

// Expects x in 0..1. The slope is zero at both ends, so a fade starts and stops without a corner:
// 0.25 gives 0.156, 0.5 gives 0.5.
float Smooth(float x) { return x * x * (3 - 2 * x); }

}  // namespace

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
float Synth::NoteFrequency(int midiNote) { return 440.f * std::pow(2.f, static_cast<float>(midiNote - 69) / 12.f); }

std::size_t Synth::Samples(float seconds) { return static_cast<std::size_t>(std::max(0.f, seconds) * rate); }

void Synth::ApplyEnvelope(std::vector<float>& samples, std::size_t attack, std::size_t release) {
  const std::size_t count = samples.size();
  // A length of zero makes its quotient meaningless, but the matching loop then has no steps.
  const float in = 1.f / static_cast<float>(attack), out = 1.f / static_cast<float>(release);
  for (std::size_t k = 0; k < std::min(attack, count); ++k)
    samples[k] *= Smooth(static_cast<float>(static_cast<std::int32_t>(k)) * in);
  // Counts down to 1, not 0: a release of 4 scales the last samples by 1, 0.84, 0.5 and 0.16.
  // Where attack and release overlap, both factors apply.
  for (std::size_t k = count - std::min(release, count); k < count; ++k)
    samples[k] *= Smooth(static_cast<float>(static_cast<std::int32_t>(count - k)) * out);
}

std::vector<float> Synth::Render(const Tone& tone) {
  const std::size_t count = Samples(tone.seconds);
  // Silence of the requested length; this also keeps a zero frequency out of the division below.
  if (count == 0 || tone.frequency <= 0) return std::vector<float>(count);
  // A unit phasor turned by one sample's angle; its powers give the harmonics. Within a block every
  // sample is the block's start times a precomputed power of the turn, so samples do not wait on each
  // other and the loop vectorises. A glide moves the frequency on from block to block.
  constexpr std::size_t block = 64;
  // Rounded up to whole blocks so the inner loop has a fixed length: 100 samples take 128, cut
  // back at the end.
  std::vector<float> out((count + block - 1) / block * block);
  const double end = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
  // Ratio per block, so the steps multiply up to the full glide: 440 to 880 over 6400 samples is
  // 100 steps of 2^(1/100).
  const double glide = std::pow(end / tone.frequency, static_cast<double>(block) / static_cast<double>(count));
  const double fall = std::exp(-static_cast<double>(tone.decay) / rate);
  std::array<float, block> turnRe{}, turnIm{}, level{};
  for (std::size_t j = 0; j < block; ++j) level[j] = static_cast<float>(std::pow(fall, static_cast<double>(j + 1)));
  double frequency = tone.frequency;
  double re = 1, im = 0, gain = tone.gain;
  for (std::size_t first = 0; first < out.size(); first += block) {
    // A steady tone needs the turn table only once.
    if (first == 0 || glide != 1) {
      const double angle = 2 * std::numbers::pi * frequency / rate;
      for (std::size_t j = 0; j < block; ++j) {
        turnRe[j] = static_cast<float>(std::cos(angle * static_cast<double>(j + 1)));
        turnIm[j] = static_cast<float>(std::sin(angle * static_cast<double>(j + 1)));
      }
    }
    std::array<float, 4> h{};
    // A partial above 18000 Hz is silent for the block: at 5000 Hz the fourth drops out and the
    // third stays.
    for (std::size_t k = 0; k < h.size(); ++k)
      h[k] = frequency * static_cast<double>(k + 1) > 18000 ? 0.f : tone.harmonics[k] * static_cast<float>(gain);
    const auto r0 = static_cast<float>(re), i0 = static_cast<float>(im);
    float* o = out.data() + first;
    for (std::size_t j = 0; j < block; ++j) {
      const float r1 = r0 * turnRe[j] - i0 * turnIm[j];
      const float i1 = r0 * turnIm[j] + i0 * turnRe[j];
      // Multiplying phasors adds their angles, which yields partials 2 to 4 without further sine
      // calls.
      const float r2 = r1 * r1 - i1 * i1, i2 = 2 * r1 * i1;
      const float i3 = r2 * i1 + i2 * r1;
      const float i4 = 2 * r2 * i2;
      o[j] = (h[0] * i1 + h[1] * i2 + h[2] * i3 + h[3] * i4) * level[j];
    }
    const double r = re * turnRe[block - 1] - im * turnIm[block - 1];
    im = re * turnIm[block - 1] + im * turnRe[block - 1];
    // Back to unit length, so rounding cannot build up into a change of loudness.
    const double norm = 1 / std::sqrt(r * r + im * im);
    re = r * norm;
    im *= norm;
    gain *= level[block - 1];
    frequency *= glide;
  }
  out.resize(count);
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
    // The upper 24 bits, mapped to -1 up to just below 1.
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

void Synth::MixLooped(std::vector<float>& buffer, std::size_t at, std::span<const float> samples, std::size_t fadeOut) {
  const std::size_t n = buffer.size();
  if (n == 0) return;
  const std::size_t count = samples.size();
  const std::size_t fadeFrom = count - std::min(fadeOut, count);
  std::size_t pos = at % n;
  // In runs that neither wrap nor cross into the fade, so the plain part is a straight vectorised add.
  for (std::size_t s = 0; s < count;) {
    // With a buffer of 100, at 90, 30 samples and a fade of 10, the runs are 0-10, 10-20 after the
    // wrap, and 20-30 faded.
    const std::size_t end = std::min({count, s + (n - pos), s < fadeFrom ? fadeFrom : count});
    float* out = buffer.data() + pos - s;
    if (s < fadeFrom) {
      for (std::size_t k = s; k < end; ++k) out[k] += samples[k];
    } else {
      const float step = 1.f / static_cast<float>(fadeOut);
      for (std::size_t k = s; k < end; ++k)
        out[k] += samples[k] * Smooth(static_cast<float>(static_cast<std::int32_t>(count - k)) * step);
    }
    pos = (pos + (end - s)) % n;
    s = end;
  }
}

void Synth::Normalize(std::vector<float>& buffer, float peak) {
  float top = 0;
  for (float v : buffer) top = std::max(top, std::abs(v));
  // A silent or empty buffer stays as it is; scaling would divide by zero.
  if (top <= 0) return;
  const float scale = peak / top;
  for (float& v : buffer) v *= scale;
}

}  // namespace Zellory
