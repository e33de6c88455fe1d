#include "audio/ToneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zellory {

ToneRenderer::ToneRenderer(const Synth::Tone& t)
    : tone(t), count(Synth::Samples(t.seconds)), frequency(t.frequency), gain(t.gain) {
  if (count == 0 || tone.frequency <= 0) {
    out.resize(count);
    done = count;
    return;
  }
  // A unit phasor turned by one sample's angle; its powers give the harmonics. Within a block every
  // sample is the block's start times a precomputed power of the turn, so samples do not wait on each
  // other and the loop vectorises. A glide moves the frequency on from block to block.
  out.resize((count + block - 1) / block * block);
  const double end = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
  glide = std::pow(end / tone.frequency, static_cast<double>(block) / static_cast<double>(count));
  const double fall = std::exp(-static_cast<double>(tone.decay) / Synth::rate);
  for (std::size_t j = 0; j < block; ++j) level[j] = static_cast<float>(std::pow(fall, static_cast<double>(j + 1)));
  Turn();
}

void ToneRenderer::Turn() {
  const double angle = 2 * std::numbers::pi * frequency / Synth::rate;
  for (std::size_t j = 0; j < block; ++j) {
    turnRe[j] = static_cast<float>(std::cos(angle * static_cast<double>(j + 1)));
    turnIm[j] = static_cast<float>(std::sin(angle * static_cast<double>(j + 1)));
  }
}

bool ToneRenderer::Render(std::size_t samples) {
  const std::size_t until = std::min(out.size(), done + std::max(samples, block));
  for (; done < until; done += block) {
    if (done > 0 && glide != 1) Turn();
    std::array<float, 4> h{};
    for (std::size_t k = 0; k < h.size(); ++k)
      h[k] = frequency * static_cast<double>(k + 1) > 18000 ? 0.f : tone.harmonics[k] * static_cast<float>(gain);
    const auto r0 = static_cast<float>(re), i0 = static_cast<float>(im);
    float* o = out.data() + done;
    for (std::size_t j = 0; j < block; ++j) {
      const float r1 = r0 * turnRe[j] - i0 * turnIm[j];
      const float i1 = r0 * turnIm[j] + i0 * turnRe[j];
      const float r2 = r1 * r1 - i1 * i1, i2 = 2 * r1 * i1;
      const float i3 = r2 * i1 + i2 * r1;
      const float i4 = 2 * r2 * i2;
      o[j] = (h[0] * i1 + h[1] * i2 + h[2] * i3 + h[3] * i4) * level[j];
    }
    const double r = re * turnRe[block - 1] - im * turnIm[block - 1];
    im = re * turnIm[block - 1] + im * turnRe[block - 1];
    const double norm = 1 / std::sqrt(r * r + im * im);
    re = r * norm;
    im *= norm;
    gain *= level[block - 1];
    frequency *= glide;
  }
  return done >= out.size();
}

std::vector<float> ToneRenderer::Take() {
  while (!Render(out.size())) {
  }
  out.resize(count);
  Synth::ApplyEnvelope(out, Synth::Samples(tone.attack), Synth::Samples(tone.release));
  return std::move(out);
}

}  // namespace Zellory
