/*
 * Queues file writes and sends on one job thread, so the caller does not wait for disk or network.
 * Failures from both kinds of job meet in one atomic counter, which TakeFailures reads and resets.
 */
#include "online/AnalyticsLog.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "online/AnalyticsSender.h"

namespace Zellory {

AnalyticsLog::AnalyticsLog(std::string path, std::size_t maxFileBytes)
    : path_(std::move(path)), maxFileBytes_(maxFileBytes), thread_(std::make_unique<JobThread>(true)) {}

// Queued jobs use path_ and failures_ through this, so the thread must end before those members
// do.
AnalyticsLog::~AnalyticsLog() { thread_.reset(); }

void AnalyticsLog::Append(std::string line) {
  thread_->Post([this, line = std::move(line)] { Write(line); });
}

void AnalyticsLog::Write(const std::string& line) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  // The 1 is the newline: with a bound of 262144, a file of 262100 bytes and a line of 50 make
  // 262151, so the file rotates first. A file that does not exist yet sets error and skips this.
  if (!error && size + line.size() + 1 > maxFileBytes_) {
    std::filesystem::rename(path_, path_ + ".1", error);
    if (error) ++failures_;
  }
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  out << line << '\n';
  if (!out) ++failures_;
}

void AnalyticsLog::Send(std::shared_ptr<AnalyticsSender> sender, std::string address, std::vector<std::string> lines) {
  thread_->Post([this, sender = std::move(sender), address = std::move(address), lines = std::move(lines)] {
    bool sent = false;
    // An exception leaves sent false and so counts as one failure, instead of escaping into the
    // thread.
    try {
      sent = sender->Send(address, lines);
    } catch (...) {
    }
    if (!sent) ++failures_;
  });
}

}  // namespace Zellory
