#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Zellory {

// Script lines from a file or standard input ("-"), read on a thread of its own so the frame thread
// never blocks on input unless it asks to wait.
class LineReader {
 public:
  explicit LineReader(const std::string& source);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line; with `wait`, blocks until one arrives or the input ends. nullopt: none (yet).
  std::optional<std::string> Next(bool wait);
  bool finished() const;
  bool failed() const { return failed_; }

 private:
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::string> lines_;
  bool done_ = false;
  bool failed_ = false;
  std::thread thread_;
};

}  // namespace Zellory
