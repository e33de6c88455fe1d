#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Files in the app's private data folder. Writes replace the file atomically (temporary file, flush,
// rename), so a crash leaves either the old or the new content. Failures are logged and reported.
class Files {
 public:
  static bool Exists(const std::string& path);
  static std::optional<std::string> ReadText(const std::string& path);
  static bool WriteText(const std::string& path, std::string_view text);
  static bool WriteBytes(const std::string& path, std::span<const std::byte> bytes);
  static bool Copy(const std::string& from, const std::string& to);
};

}  // namespace engine
