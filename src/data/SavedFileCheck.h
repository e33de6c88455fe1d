#pragma once
#include <string>

namespace Zellory {

// Whether the saved-game file loaded cleanly. The loader, and the restore of a board, note everything
// they had to drop; a file with such a note is copied aside before it is first written over, so no
// part of it is lost for good.
class SavedFileCheck {
 public:
  SavedFileCheck() = delete;

  static void Loading(const std::string& path);  // a load of this file starts clean
  static void Dropped(const std::string& what);  // logs what was dropped and marks the file
  static void Damaged(const std::string& what);  // the same for a fault in the file's shape, logged as an error
  // True when the file at `path` did not load cleanly and has not been copied aside yet.
  static bool NeedsBackup(const std::string& path);
  static void BackedUp();
  static void Clear();

 private:
  static inline std::string path_;
  static inline bool clean_ = true;
};

}  // namespace Zellory
