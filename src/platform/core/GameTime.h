#pragma once
#include <cstdint>

namespace engine {

// The game clock, advanced once per frame by the engine.
class GameTime {
 public:
  static double time() { return time_; }  // scaled game time in seconds
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void timeScale(float s) { timeScale_ = s; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static std::uint64_t frameCount() { return frameCount_; }
  // Longest frame the clock accepts; longer stalls are clamped so routines do not leap.
  static constexpr float maxDeltaTime = 1.f / 3.f;

  static void Reset();
  // Advances by a real frame time; returns the number of fixed steps that fall into this frame.
  static int Advance(float realSeconds);
  // Real time that passed while no frame was needed (a window waiting for input): the clock moves on
  // by it, unclamped, without a frame and without fixed steps, so timed calls stay on time.
  static void Pass(double realSeconds);

 private:
  static inline double time_ = 0;
  static inline double fixedTime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline std::uint64_t frameCount_ = 0;
};

}  // namespace engine
