#include "online/JobThread.h"

#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace Zellory {

// Where no thread can be started (the browser build has none), the jobs run at once instead.
JobThread::JobThread(bool onThread) {
  if (!onThread) return;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error& e) {
    engine::Log::Warning(std::string("No worker thread (") + e.what() + "): jobs run on the posting thread");
  }
}

// Jobs still queued are delivered before the thread ends, so no callback is lost.
JobThread::~JobThread() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void JobThread::Post(std::function<void()> job) {
  if (!thread_.joinable()) {
    job();
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void JobThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace Zellory
