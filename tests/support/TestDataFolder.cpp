#include "TestDataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/device/Device.h"
#include "platform/storage/DataFolder.h"

namespace {

// Every test program keeps its data in a private folder, removed at the end, and opens no link;
// a test that needs its own folder names it.
class TestDataEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zellory-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) TestDataFolder::path = pattern;
    engine::DataFolder::SetPath(TestDataFolder::path);
    engine::Device::SetOpener({});
  }
  void TearDown() override {
    std::error_code ignored;
    if (!TestDataFolder::path.empty()) std::filesystem::remove_all(TestDataFolder::path, ignored);
  }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TestDataEnvironment);

}  // namespace
