#pragma once
#include <atomic>

namespace engine {

// Asks for a frame from any thread: work handed over from another thread (an advert's callback, say)
// must reach the frame loop even while a still screen sleeps. The back end that sleeps sets the waker.
class FrameWake {
 public:
  FrameWake() = delete;

  static void Request();                  // any thread
  static bool Requested();                // the next frame is wanted
  static void Clear();                    // the frame loop, when a frame starts
  static void SetWaker(void (*waker)());  // interrupts the back end's wait; nullptr for none

 private:
  static inline std::atomic<bool> requested_{false};
  static inline std::atomic<void (*)()> waker_{nullptr};
};

}  // namespace engine
