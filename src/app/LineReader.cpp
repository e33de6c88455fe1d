#include "app/LineReader.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/ScriptDriver.h"
#include "app/StopSignals.h"
#include "platform/core/Log.h"

namespace Zellory {

struct LineReader::Queue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> lines;
  bool done = false;
  bool closed = false;  // the reader is gone: stop reading

  // Reads `in` to its end, or until the reader is gone.
  void Fill(std::istream& in) {
    for (std::string line; ReadLine(in, line, ScriptDriver::longestLine + 1);) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return lines.size() < queued || closed; });
      if (closed) return;
      lines.push_back(std::move(line));
      changed.notify_all();
    }
    std::lock_guard lock(mutex);
    done = true;
    changed.notify_all();
  }
};

LineReader::LineReader(const std::string& source) : queue_(std::make_shared<Queue>()) {
  if (source == "-") {
    // A blocked read of standard input cannot be interrupted, so the thread is left to end by itself.
    std::thread([queue = queue_] { queue->Fill(std::cin); }).detach();
    return;
  }
  auto in = std::make_unique<std::ifstream>(source);
  if (!*in) {
    engine::Log::Error("Cannot open script " + source);
    failed_ = queue_->done = true;
    return;
  }
  std::thread([queue = queue_, file = std::move(in)] { queue->Fill(*file); }).detach();
}

LineReader::~LineReader() {
  std::lock_guard lock(queue_->mutex);
  queue_->closed = true;
  queue_->changed.notify_all();
}

bool LineReader::ReadLine(std::istream& in, std::string& line, std::size_t keep) {
  line.clear();
  std::streambuf& buffer = *in.rdbuf();
  for (;;) {
    const int c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return !line.empty();
    }
    if (c == '\n') return true;
    if (line.size() < keep) line.push_back(static_cast<char>(c));
  }
}

std::optional<std::string> LineReader::Next(bool wait) {
  Queue& q = *queue_;
  std::unique_lock lock(q.mutex);
  // Waits in slices, so a stop signal is seen even while no line comes.
  constexpr auto slice = std::chrono::milliseconds(50);
  while (wait && q.lines.empty() && !q.done && StopSignals::received() == 0) q.changed.wait_for(lock, slice);
  if (q.lines.empty()) return std::nullopt;
  std::string line = std::move(q.lines.front());
  q.lines.pop_front();
  q.changed.notify_all();
  return line;
}

bool LineReader::finished() const {
  std::lock_guard lock(queue_->mutex);
  return queue_->done && queue_->lines.empty();
}

}  // namespace Zellory
