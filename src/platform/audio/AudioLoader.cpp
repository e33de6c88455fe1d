/*
 * Jobs pass through one process-wide queue whose mutex guards the waiting jobs and the deferred
 * flag, while the jobs themselves run outside it. Post either finishes a job on the spot or queues
 * it for the worker, RunQueued or RunSlice. Reset joins the worker before it drains what is left.
 */
#include "platform/audio/AudioLoader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

namespace {

void Finish(AudioLoader::Job& job) {
  while (!job()) {
  }
}

struct Queue {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<AudioLoader::Job> jobs;
  std::thread worker;
  bool deferred = false;
  bool stopping = false;

  // Destroying a std::thread that is still joinable would terminate the program.
  ~Queue() { StopWorker(); }

  // Ends the worker after the job it runs; waiting jobs stay queued.
  void StopWorker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
    stopping = false;
  }

  // The job to run next, or nothing once stopping.
  AudioLoader::Job Next() {
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return stopping || !jobs.empty(); });
    // Stopping wins over waiting jobs; the empty job returned converts to false and ends Work's
    // loop.
    if (stopping) return {};
    AudioLoader::Job job = std::move(jobs.front());
    jobs.pop_front();
    return job;
  }

  void Work() {
    while (AudioLoader::Job job = Next()) Finish(job);
  }
};

Queue& queue() {
  static Queue q;
  return q;
}

}  // namespace

void AudioLoader::Post(Job job) {
  Queue& q = queue();
  {
    std::lock_guard lock(q.mutex);
    if (q.deferred) {
      q.jobs.push_back(std::move(job));
      q.wake.notify_one();
      return;
    }
  }
  // Run after the lock is released, so a job may itself call Post without deadlocking.
  Finish(job);
}

void AudioLoader::Defer() {
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  q.deferred = true;
}

bool AudioLoader::deferred() {
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  return q.deferred;
}

void AudioLoader::StartWorker() {
  Queue& q = queue();
  std::lock_guard lock(q.mutex);
  if (q.worker.joinable()) return;
  q.deferred = true;
  q.worker = std::thread([&q] { q.Work(); });
}

void AudioLoader::RunQueued() {
  Queue& q = queue();
  std::deque<Job> jobs;
  {
    std::lock_guard lock(q.mutex);
    jobs.swap(q.jobs);
  }
  for (Job& job : jobs) Finish(job);
}

bool AudioLoader::RunSlice() {
  Queue& q = queue();
  Job job;
  {
    std::lock_guard lock(q.mutex);
    if (q.jobs.empty()) return false;
    job = std::move(q.jobs.front());
    q.jobs.pop_front();
  }
  if (!job()) {
    std::lock_guard lock(q.mutex);
    // Back at the front, so a job of three slices takes three calls before the next one starts.
    q.jobs.push_front(std::move(job));
  }
  return true;
}

void AudioLoader::Reset() {
  Queue& q = queue();
  q.StopWorker();
  {
    std::lock_guard lock(q.mutex);
    // Cleared before draining, so a job posted by a running one finishes at once instead of
    // staying queued.
    q.deferred = false;
  }
  RunQueued();
}

}  // namespace engine
