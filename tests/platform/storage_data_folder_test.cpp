#include <gtest/gtest.h>

#include <filesystem>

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
  EXPECT_FALSE(std::filesystem::exists(chosen));
  EXPECT_EQ(DataFolder::Path(), chosen);
  EXPECT_TRUE(std::filesystem::is_directory(chosen));

  // Tests that name no folder get a private one, never the player's real data.
  const ScopedEnv test("ZELLORY_TEST", "1");
  DataFolder::SetPath("");
  const std::string own = DataFolder::Path();
  EXPECT_NE(own, DataFolder::DefaultPath());
  EXPECT_TRUE(std::filesystem::is_directory(own));
  EXPECT_EQ(DataFolder::Path(), own);
}

}  // namespace
