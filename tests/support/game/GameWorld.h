#pragma once
#include <filesystem>
#include <string_view>

namespace Zellory {

// What the game keeps beyond one engine, set back for one test: the log, the preferences store, the
// player data and records, and a private data folder removed afterwards.
class GameWorld {
 public:
  explicit GameWorld(std::string_view tag);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace Zellory
