#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Zellory {

// Runs jobs in the order they were posted: on a worker thread (as real advert networks deliver their
// callbacks), or at once on the posting thread (headless runs, where a thread's timing would make
// the same input play differently). A thread that cannot be started is logged, and the jobs run at
// once.
class JobThread {
 public:
  explicit JobThread(bool onThread);
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  void Post(std::function<void()> job);
  bool onThread() const { return thread_.joinable(); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace Zellory
