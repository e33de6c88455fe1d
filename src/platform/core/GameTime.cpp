/*
 * Advances a scaled clock and lets a fixed-step clock catch up with it in whole steps.
 */
#include "platform/core/GameTime.h"

#include <algorithm>

namespace engine {

void GameTime::Reset() {
  time_ = fixedTime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
}

void GameTime::Pass(double realSeconds) {
  // The negated comparison also rejects NaN.
  if (!(realSeconds > 0)) return;
  time_ += realSeconds * timeScale_;
  while (fixedTime_ + fixedDeltaTime_ <= time_ + 1e-9) fixedTime_ += fixedDeltaTime_;
}

int GameTime::Advance(float realSeconds) {
  unscaledDeltaTime_ = std::clamp(realSeconds, 0.f, maxDeltaTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
  int steps = 0;
  // From zero, 0.05 s gives two 0.02 s steps; the rest carries over to the next frame.
  while (fixedTime_ + fixedDeltaTime_ <= time_ + 1e-9) {
    fixedTime_ += fixedDeltaTime_;
    ++steps;
  }
  return steps;
}

}  // namespace engine
