#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace server {

// Access-log lines from every request thread, written out in batches by a thread of its own, so that
// no request waits for the output or for another request's line: each line goes out within
// `interval`, and whatever is left when the log is destroyed. While more than `maxPending` bytes wait
// (the output is stuck), further lines are dropped; how many is told on `errorLog` once the output
// takes lines again.
class AccessLog {
 public:
  AccessLog(std::ostream& out, std::ostream& errorLog,
            std::chrono::milliseconds interval = std::chrono::milliseconds(100),
            std::size_t maxPending = std::size_t{4} << 20);
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  // One line, without its newline.
  void Add(std::string_view line);

 private:
  void WriteOut();

  std::ostream& out_;
  std::ostream& errorLog_;
  const std::chrono::milliseconds interval_;
  const std::size_t maxPending_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  std::uint64_t dropped_ = 0;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace server
