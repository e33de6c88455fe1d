#pragma once
#include <cstddef>
#include <limits>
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
  // The whole text of a regular file; nullopt (logged unless the file is missing) when it cannot be
  // read or is larger than `limit` bytes.
  static std::optional<std::string> ReadText(const std::string& path,
                                             std::size_t limit = std::numeric_limits<std::size_t>::max());
  static bool WriteText(const std::string& path, std::string_view text);
  // The same without logging, safe off the frame thread: returns why it failed, empty on success.
  static std::string TryWriteText(const std::string& path, std::string_view text);
  static bool WriteBytes(const std::string& path, std::span<const std::byte> bytes);
  static bool Copy(const std::string& from, const std::string& to);
  enum class Kept { copied, already, failed };
  // Copies `from` to `to`, first moving earlier copies to "<to>.1", "<to>.2" ... so `keep` are kept;
  // nothing moves when `to` already holds the same bytes.
  static Kept Backup(const std::string& from, const std::string& to, int keep);
  // Removes the temporary files that writes killed half-way left in `folder`; returns how many.
  // Only safe while no other process writes there (the data folder's lock ensures it).
  static int RemoveTemporaries(const std::string& folder);
};

}  // namespace engine
