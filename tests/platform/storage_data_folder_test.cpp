/*
 * Checks where game data is kept and when its folder appears. The default path is worked out under
 * environment variables that are put back at scope end, while a path set by hand is followed from
 * SetPath to the folder on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TestDataFolder.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "storage_test_support.h"

using engine::DataFolder;

namespace {

TEST(DataFolderTest, DefaultFollowsTheXdgRules) {
  const ScopedEnv home("HOME", "/home/player");
  {
    const ScopedEnv xdg("XDG_DATA_HOME", "/data/share");
    EXPECT_EQ(DataFolder::DefaultPath(), "/data/share/zellory");
  }
  // Unset, empty and relative values all count as no setting, so the path is built from HOME
  // instead.
  for (const std::optional<std::string>& ignored :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/share")}) {
    const ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(DataFolder::DefaultPath(), "/home/player/.local/share/zellory");
  }
}

TEST(DataFolderTest, IsCreatedOnFirstUse) {
  engine::Log::SetEcho(false);
  TempFolder folder;
  const std::string chosen = folder / "from/command/line";
  DataFolder::SetPath(chosen);
  // SetPath creates nothing; the first call of Path makes the folder, missing parents included.
  EXPECT_FALSE(std::filesystem::exists(chosen));
  EXPECT_EQ(DataFolder::Path(), chosen);
  EXPECT_TRUE(std::filesystem::is_directory(chosen));
}

// Tests that name no folder keep their data in the test program's own, never in the player's.
TEST(DataFolderTest, TestsHaveAPrivateFolder) {
  ASSERT_FALSE(TestDataFolder::path.empty());
  EXPECT_NE(TestDataFolder::path, DataFolder::DefaultPath());
  EXPECT_TRUE(std::filesystem::is_directory(TestDataFolder::path));
}

}  // namespace
