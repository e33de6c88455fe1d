#pragma once
#include <chrono>

namespace engine {

// Frame timing for a loop capped at a fixed rate: frames start on a grid of slots, and a loop that
// fell more than a slot behind starts a new grid instead of rushing to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(double framesPerSecond = 60);

  // Marks a frame starting at `now`; returns the real seconds since the previous frame started
  // (one slot for the first frame).
  float Begin(Clock::time_point now);
  // When the next frame may start.
  Clock::time_point nextStart() const { return next_; }
  Clock::time_point lastStart() const { return last_; }
  Clock::duration period() const { return period_; }
  bool started() const { return started_; }

 private:
  Clock::duration period_;
  Clock::time_point last_{}, next_{};
  bool started_ = false;
};

}  // namespace engine
