#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closing reports late write errors (e.g. on network file systems), so it is checked.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

constexpr std::size_t noLimit = std::numeric_limits<std::size_t>::max();

// Reads the whole of a regular file, failing with EFBIG past `limit` bytes; returns the errno value,
// 0 on success. Opening without blocking keeps a named pipe in the file's place from hanging the game.
int ReadAll(const std::string& path, std::string& out, std::size_t limit = noLimit) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return errno;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  if (static_cast<std::uintmax_t>(info.st_size) > limit) return EFBIG;
  out.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (out.size() + static_cast<std::size_t>(n) > limit) return EFBIG;  // it grew while being read
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

// The names the temporary files of AtomicWrite get: the target's name, ".tmp" and six characters.
constexpr std::string_view temporaryMark = ".tmp";
constexpr std::size_t temporarySuffix = 6;

bool IsTemporaryName(std::string_view name) {
  const std::size_t mark = name.size() >= temporaryMark.size() + temporarySuffix + 1
                               ? name.size() - temporarySuffix - temporaryMark.size()
                               : std::string_view::npos;
  if (mark == std::string_view::npos || name.substr(mark, temporaryMark.size()) != temporaryMark) return false;
  return std::all_of(name.end() - temporarySuffix, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool WriteFully(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool Fail(const std::string& what, const std::string& path, int error) {
  Log::Error("Could not " + what + " " + path + ": " + Reason(error));
  return false;
}

// Makes the rename itself durable; a failure here is not worth failing a write that has landed.
void SyncFolder(const fs::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

std::string Why(const std::string& what, const std::string& path, int error) {
  return "Could not " + what + " " + path + ": " + Reason(error);
}

// Logs nothing (it also runs off the frame thread); returns why it failed, empty on success.
std::string AtomicWrite(const std::string& path, const char* data, std::size_t size) {
  const fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Why("create the folder for", path, ec.value());

  std::string temporary = path + std::string(temporaryMark) + std::string(temporarySuffix, 'X');
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return Why("create a temporary file for", path, errno);

  bool ok = WriteFully(file.get(), data, size) && ::fsync(file.get()) == 0;
  int error = errno;
  if (!file.Close() && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return Why("write", path, error);
  }
  SyncFolder(folder);
  return {};
}

bool Logged(const std::string& failure) {
  if (failure.empty()) return true;
  Log::Error(failure);
  return false;
}

}  // namespace

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadText(const std::string& path, std::size_t limit) {
  std::string text;
  const int error = ReadAll(path, text, limit);
  if (error == 0) return text;
  if (error == EFBIG) {
    Log::Warning("Could not read " + path + ": it is larger than " + std::to_string(limit) + " bytes");
  } else if (error != ENOENT) {
    Log::Warning("Could not read " + path + ": " + Reason(error));
  }
  return std::nullopt;
}

bool Files::WriteText(const std::string& path, std::string_view text) {
  return Logged(AtomicWrite(path, text.data(), text.size()));
}

std::string Files::TryWriteText(const std::string& path, std::string_view text) {
  return AtomicWrite(path, text.data(), text.size());
}

bool Files::WriteBytes(const std::string& path, std::span<const std::byte> bytes) {
  return Logged(AtomicWrite(path, reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Files::Backup(const std::string& from, const std::string& to, int keep) {
  // Older copies move one number up; the oldest beyond `keep` is replaced. Only files are moved, so
  // anything else in a copy's place makes the copy fail rather than vanish.
  const auto name = [&to](int k) { return k == 0 ? to : to + "." + std::to_string(k); };
  for (int k = keep - 2; k >= 0; --k) {
    if (!Exists(name(k))) continue;
    if (::rename(name(k).c_str(), name(k + 1).c_str()) != 0) return Fail("move aside", name(k), errno);
  }
  return Copy(from, to);
}

int Files::RemoveTemporaries(const std::string& folder) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || !IsTemporaryName(it->path().filename().string())) continue;
    if (fs::remove(it->path(), ec)) {
      ++removed;
      Log::Info("Removed " + it->path().string() + ", left by a write that did not finish");
    }
  }
  if (ec) Log::Warning("Could not look for unfinished writes in " + folder + ": " + ec.message());
  return removed;
}

bool Files::Copy(const std::string& from, const std::string& to) {
  std::string content;
  const int error = ReadAll(from, content);
  if (error != 0) return Fail("read", from + " to copy it", error);
  return Logged(AtomicWrite(to, content.data(), content.size()));
}

}  // namespace engine
