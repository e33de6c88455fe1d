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
#include <utility>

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
  int Release() { return std::exchange(fd_, -1); }
  // Closing reports late write errors (e.g. on network file systems), so it is checked.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A regular file opened for reading (with its size), or -1 with the errno value of why it is not one.
// Opening without blocking keeps a named pipe in the file's place from hanging the game.
int OpenRegular(const std::string& path, int& error, std::uintmax_t* size = nullptr) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
    error = errno;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    error = EINVAL;
    return -1;
  }
  if (size) *size = static_cast<std::uintmax_t>(info.st_size);
  return file.Release();
}

// Reads the whole of a regular file, failing with EFBIG past `limit` bytes; returns the errno value,
// 0 on success.
int ReadAll(const std::string& path, std::string& out, std::size_t limit) {
  int error = 0;
  std::uintmax_t size = 0;
  const FileDescriptor file(OpenRegular(path, error, &size));
  if (file.get() < 0) return error;
  if (size > limit) return EFBIG;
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

// Logs nothing (it also runs off the frame thread); returns why it failed, empty on success. `fill`
// writes the content to the temporary file and returns 0, or the errno value of its failure.
template <class Fill>
std::string AtomicWrite(const std::string& path, Fill fill) {
  const fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Why("create the folder for", path, ec.value());

  std::string temporary = path + std::string(temporaryMark) + std::string(temporarySuffix, 'X');
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return Why("create a temporary file for", path, errno);

  int error = fill(file.get());
  bool ok = error == 0;
  if (ok && ::fsync(file.get()) != 0) {
    ok = false;
    error = errno;
  }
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

std::string AtomicWrite(const std::string& path, const char* data, std::size_t size) {
  return AtomicWrite(path, [data, size](int fd) { return WriteFully(fd, data, size) ? 0 : errno; });
}

constexpr std::size_t chunkSize = 16384;

// Up to `size` bytes (less only at the end of the file); -1 on an error.
ssize_t ReadChunk(int fd, char* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, buffer + got, size - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// Both are regular files with the same bytes; read a chunk at a time, so any size costs no memory.
bool SameContent(const std::string& a, const std::string& b) {
  int error = 0;
  std::uintmax_t firstSize = 0, secondSize = 0;
  const FileDescriptor first(OpenRegular(a, error, &firstSize));
  const FileDescriptor second(OpenRegular(b, error, &secondSize));
  if (first.get() < 0 || second.get() < 0 || firstSize != secondSize) return false;
  std::string left(chunkSize, '\0'), right(chunkSize, '\0');
  for (;;) {
    const ssize_t n = ReadChunk(first.get(), left.data(), chunkSize);
    const ssize_t m = ReadChunk(second.get(), right.data(), chunkSize);
    if (n < 0 || n != m) return false;
    if (n == 0) return true;
    if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0) return false;
  }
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

Files::Kept Files::Backup(const std::string& from, const std::string& to, int keep) {
  // The same bytes kept again would only push an older, different copy out.
  if (SameContent(from, to)) return Kept::already;
  // Older copies move one number up; the oldest beyond `keep` is replaced. Only files are moved, so
  // anything else in a copy's place makes the copy fail rather than vanish.
  const auto name = [&to](int k) { return k == 0 ? to : to + "." + std::to_string(k); };
  for (int k = keep - 2; k >= 0; --k) {
    if (!Exists(name(k))) continue;
    if (::rename(name(k).c_str(), name(k + 1).c_str()) != 0) {
      Fail("move aside", name(k), errno);
      return Kept::failed;
    }
  }
  return Copy(from, to) ? Kept::copied : Kept::failed;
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
  int error = 0;
  const FileDescriptor source(OpenRegular(from, error));
  if (source.get() < 0) return Fail("read", from + " to copy it", error);
  // A chunk at a time: a copy costs no memory however large the file is.
  return Logged(AtomicWrite(to, [&source](int fd) {
    char buffer[chunkSize];
    for (;;) {
      const ssize_t n = ReadChunk(source.get(), buffer, sizeof buffer);
      if (n < 0) return errno;
      if (n == 0) return 0;
      if (!WriteFully(fd, buffer, static_cast<std::size_t>(n))) return errno;
    }
  }));
}

}  // namespace engine
