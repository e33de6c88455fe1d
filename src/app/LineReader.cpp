/*
 * Queues script lines for the frame thread. A file is read whole in the constructor, while
 * standard input is fed line by line from a background thread; either way the done flag marks the
 * end. Next takes lines from the front under the mutex that the background thread shares.
 */
#include "app/LineReader.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include "app/StopSignals.h"
#include "platform/core/Log.h"

namespace Zellory {

LineReader::LineReader(const std::string& source) {
  if (source != "-") {
    std::ifstream in(source);
    if (!in) {
      engine::Log::Error("Cannot open script " + source);
      // A script that cannot be opened also counts as ended, so a waiting Next returns at once.
      failed_ = done_ = true;
      return;
    }
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
    done_ = true;
    return;
  }
  thread_ = std::thread([this] {
    for (std::string line; std::getline(std::cin, line);) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
      ready_.notify_one();
    }
    std::lock_guard lock(mutex_);
    done_ = true;
    ready_.notify_one();
  });
}

LineReader::~LineReader() {
  if (thread_.joinable()) thread_.detach();  // a blocked read of standard input cannot be interrupted
}

std::optional<std::string> LineReader::Next(bool wait) {
  std::unique_lock lock(mutex_);
  // Waits in slices, so a stop signal is seen even while no line comes.
  constexpr auto slice = std::chrono::milliseconds(50);
  while (wait && lines_.empty() && !done_ && StopSignals::received() == 0) ready_.wait_for(lock, slice);
  // Also reached after a stop signal, so nullopt alone does not mean the end; finished() tells.
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

bool LineReader::finished() const {
  std::lock_guard lock(mutex_);
  return done_ && lines_.empty();
}

}  // namespace Zellory
