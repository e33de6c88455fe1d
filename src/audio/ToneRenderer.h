#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "audio/Synth.h"

namespace Zellory {

// Synthesises one tone a part at a time, so a long one (a chord held for bars) can be made between
// frames without any slice holding the thread for long; the samples are the same however it is cut.
class ToneRenderer {
 public:
  explicit ToneRenderer(const Synth::Tone& tone);
  // Renders up to `samples` more of the tone; true once it is whole.
  bool Render(std::size_t samples);
  std::vector<float> Take();

 private:
  static constexpr std::size_t block = 64;

  void Turn();

  Synth::Tone tone;
  std::size_t count;
  std::vector<float> out;
  std::size_t done = 0;
  double glide = 1;
  double frequency;
  double re = 1, im = 0, gain;
  std::array<float, block> turnRe{}, turnIm{}, level{};
};

}  // namespace Zellory
