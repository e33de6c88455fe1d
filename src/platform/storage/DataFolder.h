#pragma once
#include <string>

namespace engine {

// The app's private, persistent data folder: $XDG_DATA_HOME/zellory (or ~/.local/share/zellory)
// unless the command line names another. Created on first use.
class DataFolder {
 public:
  static const std::string& Path();
  static void SetPath(std::string path);
  static std::string DefaultPath();
};

}  // namespace engine
