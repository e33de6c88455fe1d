/*
 * Gathers log lines in memory and writes them from one background thread. Add appends under the
 * mutex and WriteOut swaps the whole buffer out under the same mutex, then writes with it
 * released, so a slow output does not block Add.
 */
#include "server/AccessLog.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace server {
namespace {

// A batch this large goes out before its interval is over.
constexpr std::size_t batchBytes = 64 << 10;

}  // namespace

AccessLog::AccessLog(std::ostream& out, std::ostream& errorLog, std::chrono::milliseconds interval,
                     std::size_t maxPending)
    : out_(out), errorLog_(errorLog), interval_(interval), maxPending_(maxPending), writer_([this] { WriteOut(); }) {}

AccessLog::~AccessLog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

void AccessLog::Add(std::string_view line) {
  std::size_t size = 0;
  {
    std::lock_guard lock(mutex_);
    // The extra 1 is the newline; a line that does not fit is dropped whole.
    if (pending_.size() + line.size() + 1 > maxPending_) {
      ++dropped_;
      return;
    }
    pending_.append(line).push_back('\n');
    size = pending_.size();
  }
  // Wakes the writer only on crossing the mark: going from 65,500 to 65,601 bytes passes 65,536
  // and notifies, the next line does not.
  if (size >= batchBytes && size - line.size() - 1 < batchBytes) wake_.notify_one();
}

void AccessLog::WriteOut() {
  // Two buffers trade places, so that a steady load allocates nothing.
  std::string batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, interval_,
                   [this] { return stopping_ || pending_.size() >= std::min(batchBytes, maxPending_); });
    batch.swap(pending_);
    const std::uint64_t dropped = std::exchange(dropped_, 0);
    // Read under the same lock as the swap, so the last batch holds every line added before the
    // stop.
    const bool last = stopping_;
    lock.unlock();
    if (!batch.empty()) out_.write(batch.data(), static_cast<std::streamsize>(batch.size())).flush();
    batch.clear();
    if (dropped > 0) {
      errorLog_ << "zellory-server: " << dropped << " access-log lines dropped, the output did not keep up"
                << std::endl;
    }
    if (last) return;
    lock.lock();
  }
}

}  // namespace server
