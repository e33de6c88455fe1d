/*
 * Makes pitch usable: NaN or infinity gives 1, 0 gives 0.05.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

float VoiceSettings::SafePitch() const {
  if (!std::isfinite(pitch)) return 1;
  return std::clamp(pitch, 0.05f, 8.f);
}

}  // namespace engine
