#pragma once
#include <functional>

namespace engine {

// Runs the jobs that make clips' samples. A job is done in slices: each call does a part of the work
// and says whether the job is done. A job runs to its end at once on the thread that posts it, until
// Defer: from then on jobs wait in a queue, first come first served, for the one worker thread that
// StartWorker begins, or, where there are no threads, for the frame thread to run a slice at a time
// between frames, so no frame waits for a sound to be made.
class AudioLoader {
 public:
  using Job = std::function<bool()>;  // true once the job is done

  static void Post(Job job);
  static void Defer();
  // True once jobs wait for a worker instead of running on the thread that posts them.
  static bool deferred();
  static void StartWorker();
  // Runs the jobs waiting now on the calling thread (for a back end without threads, and tests).
  static void RunQueued();
  // Runs one slice of the oldest waiting job on the calling thread; false when no job was waiting.
  static bool RunSlice();
  // Back to running jobs at once: the worker finishes its job and ends, and the waiting jobs run here.
  static void Reset();
};

}  // namespace engine
