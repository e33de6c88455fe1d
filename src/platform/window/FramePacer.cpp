/*
 * Measures the time between frames and moves the next start along a grid of slots.
 */
#include "platform/window/FramePacer.h"

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

float FramePacer::Begin(Clock::time_point now) {
  const float seconds =
      started_ ? std::chrono::duration<float>(now - last_).count() : std::chrono::duration<float>(period_).count();
  if (!started_) next_ = now;
  started_ = true;
  last_ = now;
  next_ += period_;
  // With 10 ms slots, a frame due at 50 that begins at 65 first gets 60, already past, so the next
  // start becomes 75.
  if (next_ < now) next_ = now + period_;
  return seconds;
}

}  // namespace engine
