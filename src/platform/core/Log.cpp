/*
 * Prints messages to standard error and stores them in a fixed ring shared by the calling threads.
 * A write fills the slot at next and moves on, so the oldest line is overwritten once the ring is
 * full. One mutex guards the ring, the counters and the echo switch, and it is held while
 * printing, so both outputs keep the same order.
 */
#include "platform/core/Log.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Worker threads (sound synthesis, analytics, the network) log too.
struct Record {
  std::mutex mutex;
  std::array<LogLine, Log::capacity> lines;
  std::size_t next = 0;
  std::size_t size = 0;
  std::size_t errors = 0;
  bool echo = true;
};

Record& record() {
  static Record r;
  return r;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  Record& r = record();
  const std::lock_guard lock(r.mutex);
  // The view need not end in a zero byte, so its length is passed as the precision.
  if (r.echo) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
  LogLine& line = r.lines[r.next];
  line.level = level;
  line.text.assign(text);
  r.next = (r.next + 1) % capacity;
  if (r.size < capacity) ++r.size;
  if (level == LogLevel::Error) ++r.errors;
}

std::vector<LogLine> Log::Recent(std::size_t count) {
  Record& r = record();
  const std::lock_guard lock(r.mutex);
  if (count > r.size) count = r.size;
  std::vector<LogLine> out;
  out.reserve(count);
  // With next at 2 and count 3 this reads slots 999, 0 and 1; adding capacity first keeps the
  // unsigned subtraction from wrapping.
  for (std::size_t k = 0; k < count; ++k) out.push_back(r.lines[(r.next + capacity - count + k) % capacity]);
  return out;
}

std::size_t Log::ErrorCount() {
  Record& r = record();
  const std::lock_guard lock(r.mutex);
  return r.errors;
}

void Log::Clear() {
  Record& r = record();
  const std::lock_guard lock(r.mutex);
  r.next = r.size = r.errors = 0;
}

void Log::SetEcho(bool echo) {
  Record& r = record();
  const std::lock_guard lock(r.mutex);
  r.echo = echo;
}

}  // namespace engine
