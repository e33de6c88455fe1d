/*
 * Holds one folder path for the whole process and settles it lazily. SetPath only records a
 * choice; the first Path call after it fills in the default if the choice is empty, creates the
 * folder and remembers that this was done.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Folder {
  std::string path;
  bool ready = false;
};

Folder& folder() {
  static Folder f;
  return f;
}

// An unset variable comes back empty, so callers treat unset and empty alike.
std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::string DataFolder::DefaultPath() {
  const std::string xdg = NonEmptyEnv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and would depend on the working folder.
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/zellory";
  std::string home = NonEmptyEnv("HOME");
  if (home.empty()) {
    // Without HOME, the user database still knows the account's folder.
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
  }
  if (home.empty()) {
    Log::Warning("No home folder is known; keeping data in the working folder");
    return "zellory-data";
  }
  return home + "/.local/share/zellory";
}

const std::string& DataFolder::Path() {
  Folder& f = folder();
  if (f.ready) return f.path;
  if (f.path.empty()) f.path = DefaultPath();
  std::error_code ec;
  fs::create_directories(f.path, ec);
  if (ec) Log::Error("Could not create the data folder " + f.path + ": " + ec.message());
  // Set even after a failure, so creation is tried and logged once per path, and callers get the
  // path either way.
  f.ready = true;
  return f.path;
}

void DataFolder::SetPath(std::string path) {
  Folder& f = folder();
  f.path = std::move(path);
  // Makes the next Path call create the new folder; references returned earlier now read the new
  // path.
  f.ready = false;
}

}  // namespace engine
