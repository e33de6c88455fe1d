#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "online/JobThread.h"

namespace Zellory {

class AnalyticsSender;

// The analytics thread: appends event lines to a file that rotates once it grows past a bound (the
// previous file is kept as FILE.1), and sends batches through a sender. Nothing here blocks the
// caller; failures are only counted, for the game thread to log (the log is not shared by threads).
class AnalyticsLog {
 public:
  AnalyticsLog(std::string path, std::size_t maxFileBytes);
  ~AnalyticsLog();  // writes what is queued, then stops

  void Append(std::string line);
  // Sends the lines in one batch; the sender stays alive until the thread has finished with it.
  void Send(std::shared_ptr<AnalyticsSender> sender, std::string address, std::vector<std::string> lines);

  // Failed writes and sends since the last call.
  int TakeFailures() { return failures_.exchange(0); }

  static constexpr std::size_t maxBatchLines = 500;

 private:
  void Write(const std::string& line);

  std::string path_;
  std::size_t maxFileBytes_;
  std::atomic<int> failures_{0};
  std::unique_ptr<JobThread> thread_;
};

}  // namespace Zellory
