#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Developer messages: written to standard error and kept in a bounded in-memory record.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // The newest `count` lines, oldest first.
  static std::vector<LogLine> Recent(std::size_t count = 200);
  static std::size_t ErrorCount();
  static void Clear();
  // Tests and the driver silence standard error; the record keeps everything.
  static void SetEcho(bool echo);
  static constexpr std::size_t capacity = 1000;
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
