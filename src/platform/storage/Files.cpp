#include "platform/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// Reads the whole file; on failure returns the errno value, 0 on success.
int ReadAll(const std::string& path, std::string& out) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return errno;
  out.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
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

bool AtomicWrite(const std::string& path, const char* data, std::size_t size) {
  const fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Fail("create the folder for", path, ec.value());

  std::string temporary = path + ".tmpXXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return Fail("create a temporary file for", path, errno);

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
    return Fail("write", path, error);
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  std::string text;
  const int error = ReadAll(path, text);
  if (error == 0) return text;
  if (error != ENOENT) Log::Warning("Could not read " + path + ": " + Reason(error));
  return std::nullopt;
}

bool Files::WriteText(const std::string& path, std::string_view text) {
  return AtomicWrite(path, text.data(), text.size());
}

bool Files::WriteBytes(const std::string& path, std::span<const std::byte> bytes) {
  return AtomicWrite(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::Copy(const std::string& from, const std::string& to) {
  std::string content;
  const int error = ReadAll(from, content);
  if (error != 0) return Fail("read", from + " to copy it", error);
  return AtomicWrite(to, content.data(), content.size());
}

}  // namespace engine
