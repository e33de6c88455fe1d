/*
 * Makes sounds as float samples and combines them. Tones come from ToneRenderer, while noise is
 * generated here and shaped by ApplyEnvelope. Mix lays a sound into a buffer that grows to fit,
 * MixLooped into one of fixed length whose end runs on into its start, and Normalize sets the
 * final peak.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "audio/ToneRenderer.h"

namespace Zellory {

namespace {

// Maps 0 to 1 onto itself with a flat slope at both ends, so fades have no corners.
float Smooth(float x) { return x * x * (3 - 2 * x); }

}  // namespace

float Synth::NoteFrequency(int midiNote) { return 440.f * std::pow(2.f, static_cast<float>(midiNote - 69) / 12.f); }

std::size_t Synth::Samples(float seconds) { return static_cast<std::size_t>(std::max(0.f, seconds) * rate); }

void Synth::ApplyEnvelope(std::vector<float>& samples, std::size_t attack, std::size_t release) {
  const std::size_t count = samples.size();
  const float in = 1.f / static_cast<float>(attack), out = 1.f / static_cast<float>(release);
  for (std::size_t k = 0; k < std::min(attack, count); ++k)
    samples[k] *= Smooth(static_cast<float>(static_cast<std::int32_t>(k)) * in);
  // Where attack and release overlap in a short sound, both gains multiply. A length of 0 skips
  // its loop, so its reciprocal is not used.
  for (std::size_t k = count - std::min(release, count); k < count; ++k)
    samples[k] *= Smooth(static_cast<float>(static_cast<std::int32_t>(count - k)) * out);
}

std::vector<float> Synth::Render(const Tone& tone) { return ToneRenderer(tone).Take(); }

std::vector<float> Synth::Render(const Noise& noise) {
  const std::size_t count = Samples(noise.seconds);
  std::vector<float> out(count);
  // A state of 1 replaces seed 0; equal seeds give equal noise.
  std::uint32_t state = noise.seed ? noise.seed : 1;
  float smooth = 0;
  for (std::size_t k = 0; k < count; ++k) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits, divided by 2^23 and less 1, lie in [-1, 1).
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.f;
    smooth += noise.smoothing * (white - smooth);
    out[k] = smooth * noise.gain;
  }
  ApplyEnvelope(out, Samples(noise.attack), Samples(noise.release));
  return out;
}

// The samples must not lie in the buffer itself, since growing it can move its memory.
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
    // With n = 10, at = 8, 5 samples and a fade of 2, the runs are samples 0-1 to places 8-9,
    // sample 2 to place 0, and samples 3-4, faded, to places 1-2.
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
  // Silence has no peak to scale from and stays as it is.
  if (top <= 0) return;
  const float scale = peak / top;
  for (float& v : buffer) v *= scale;
}

}  // namespace Zellory
