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
  // A test run without an explicit folder gets a private temporary one, removed at exit,
  // so tests never touch the player's real saved data.
  std::string testFolder;
  pid_t testFolderOwner = 0;

  ~Folder() {
    if (testFolder.empty() || ::getpid() != testFolderOwner) return;
    std::error_code ec;
    fs::remove_all(testFolder, ec);
  }
};

Folder& folder() {
  static Folder f;
  return f;
}

std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string TestFolder() {
  std::error_code ec;
  fs::path temporary = fs::temp_directory_path(ec);
  if (ec) temporary = "/tmp";
  std::string pattern = (temporary / "zellory-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    Log::Error("Could not create a temporary data folder for tests");
    return "zellory-test-data";
  }
  return pattern;
}

}  // namespace

std::string DataFolder::DefaultPath() {
  const std::string xdg = NonEmptyEnv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and would depend on the working folder.
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/zellory";
  std::string home = NonEmptyEnv("HOME");
  if (home.empty()) {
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
  if (f.path.empty()) {
    if (std::getenv("ZELLORY_TEST")) {
      if (f.testFolder.empty()) {
        f.testFolder = TestFolder();
        f.testFolderOwner = ::getpid();
      }
      f.path = f.testFolder;
    } else {
      f.path = DefaultPath();
    }
  }
  std::error_code ec;
  fs::create_directories(f.path, ec);
  if (ec) Log::Error("Could not create the data folder " + f.path + ": " + ec.message());
  f.ready = true;
  return f.path;
}

void DataFolder::SetPath(std::string path) {
  Folder& f = folder();
  f.path = std::move(path);
  f.ready = false;
}

}  // namespace engine
