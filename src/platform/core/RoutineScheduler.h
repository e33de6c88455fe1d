#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

// Runs the routines of all components. Resumption happens only at the frame steps the engine calls.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  static RoutineScheduler& Current();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool Running(RoutineHandle handle) const;
  std::size_t Count() const;

  void ResumeFixedStep();
  void ResumeFrame(double now, std::uint64_t frame);
  // Returns the number of routines resumed.
  std::size_t ResumeEndOfFrame();
  // The game time at which a routine next needs a frame: `now` when one waits for the next frame, the
  // end of a frame, a fixed step or a routine that has ended; infinity when none waits for anything.
  double NextWake(double now) const;
  std::uint64_t fixedSerial() const { return fixedSerial_; }

 private:
  struct Slot {
    RoutineCoroutine co{};
    const Component* owner = nullptr;
    std::uint32_t generation = 1;
    bool active = false;
    bool running = false;
    bool stopRequested = false;
  };
  void Resume(std::uint32_t slot);
  void Finish(std::uint32_t slot);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> batch_;
  std::uint64_t fixedSerial_ = 0;
};

}  // namespace engine
