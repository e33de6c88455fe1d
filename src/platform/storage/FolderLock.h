#pragma once
#include <string>

namespace engine {

// An advisory lock (flock) on a folder itself, held while the object lives. Nothing inside the folder
// stands for it, so no file removed or replaced there lets a second holder in; a folder that cannot
// be written is locked all the same. The kernel releases it when the process ends in any way, so a
// crash never leaves a stale lock behind.
class FolderLock {
 public:
  enum class Outcome { Taken, HeldElsewhere, Unavailable };

  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Outcome outcome() const { return outcome_; }
  const std::string& reason() const { return reason_; }  // why the lock is unavailable

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unavailable;
  std::string reason_;
};

}  // namespace engine
