#pragma once
#include <string>

namespace engine {

// An advisory lock (flock) on a file, held while the object lives. The kernel releases it when the
// process ends in any way, so a crash never leaves a stale lock behind.
class FileLock {
 public:
  enum class Outcome { Taken, HeldElsewhere, Unavailable };

  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  Outcome outcome() const { return outcome_; }
  const std::string& reason() const { return reason_; }  // why the lock is unavailable

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unavailable;
  std::string reason_;
};

}  // namespace engine
