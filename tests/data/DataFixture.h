#pragma once
#include "../support/game/GameWorld.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/GameManagerSignals.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

// A fresh preferences store, empty records, no listeners and a private data folder for every test.
class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gameWorld = std::make_unique<GameWorld>("data");
    folder = gameWorld->folder();
  }

  void TearDown() override { gameWorld.reset(); }

  std::unique_ptr<GameWorld> gameWorld;
  std::filesystem::path folder;
};

}  // namespace Zellory
