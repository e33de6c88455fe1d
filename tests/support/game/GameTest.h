#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "../EngineFixture.h"
#include "GameWorld.h"

namespace Zellory {

// A fresh engine on a fresh game world (preferences, player data, records, data folder) per test.
class GameTest : public EngineTest {
 protected:
  explicit GameTest(std::string tag) : tag_(std::move(tag)) {}

  void SetUp() override {
    gameWorld = std::make_unique<GameWorld>(tag_);
    folder = gameWorld->folder();
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    gameWorld.reset();
  }

  std::filesystem::path folder;
  std::unique_ptr<GameWorld> gameWorld;

 private:
  std::string tag_;
};

}  // namespace Zellory
