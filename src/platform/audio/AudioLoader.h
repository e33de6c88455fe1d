#pragma once
#include <functional>

namespace engine {

// Runs the jobs that make clips' samples. A job runs at once on the thread that posts it, until Defer:
// from then on jobs wait in a queue, first come first served, for the one worker thread that
// StartWorker begins, so the frame thread never waits for a sound to be made.
class AudioLoader {
 public:
  using Job = std::function<void()>;

  static void Post(Job job);
  static void Defer();
  // True once jobs wait for a worker instead of running on the thread that posts them.
  static bool deferred();
  static void StartWorker();
  // Runs the jobs waiting now on the calling thread (for a back end without threads, and tests).
  static void RunQueued();
  // Back to running jobs at once: the worker finishes its job and ends, and the waiting jobs run here.
  static void Reset();
};

}  // namespace engine
