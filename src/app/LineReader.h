#pragma once
#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace Zellory {

// Script lines from a file or standard input ("-"), read on a thread of its own so the frame thread
// never blocks on input unless it asks to wait. Memory stays bounded whatever comes: a line is kept
// to one byte past the driver's longest (the driver refuses it) and the rest of it is skipped as it is
// read, and the reader waits while a few lines are queued and not yet taken.
class LineReader {
 public:
  static constexpr std::size_t queued = 64;

  explicit LineReader(const std::string& source);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line; with `wait`, blocks until one arrives or the input ends. nullopt: none (yet).
  std::optional<std::string> Next(bool wait);
  bool finished() const;
  bool failed() const { return failed_; }

  // Reads one line (without its newline) into `line`, keeping at most `keep` bytes of it; false at the
  // end of the input.
  static bool ReadLine(std::istream& in, std::string& line, std::size_t keep);

 private:
  struct Queue;
  std::shared_ptr<Queue> queue_;  // shared with the reading thread, which may outlive the reader
  bool failed_ = false;
};

}  // namespace Zellory
