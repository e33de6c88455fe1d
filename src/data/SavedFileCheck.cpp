/*
 * Remembers one path and whether its load had faults, so that the saver knows when to copy the
 * file first. Loading must come before the notes, since it resets the mark.
 */
#include "data/SavedFileCheck.h"

#include "platform/core/Log.h"

namespace Zellory {

void SavedFileCheck::Loading(const std::string& path) {
  path_ = path;
  clean_ = true;
}

void SavedFileCheck::Dropped(const std::string& what) {
  clean_ = false;
  engine::Log::Warning("Saved games: " + what + "; dropped, the original file will be kept");
}

void SavedFileCheck::Damaged(const std::string& what) {
  clean_ = false;
  engine::Log::Error("Saved games: " + what + "; that part is skipped, the original file will be kept");
}

// Faults noted for one path never cause a backup of another.
bool SavedFileCheck::NeedsBackup(const std::string& path) { return !clean_ && path == path_; }

void SavedFileCheck::BackedUp() { clean_ = true; }

void SavedFileCheck::Clear() {
  path_.clear();
  clean_ = true;
}

}  // namespace Zellory
