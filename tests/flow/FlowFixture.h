#pragma once
#include "../support/game/GameWorld.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/GameManagerSignals.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

// A fresh engine, preferences store, record map and private data folder for every test.
class FlowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gameWorld = std::make_unique<GameWorld>("flow");
    folder = gameWorld->folder();
    engine_ = std::make_unique<engine::Engine>();
  }

  void TearDown() override {
    engine_.reset();
    gameWorld.reset();
  }

  engine::Scene& scene() { return engine_->scene(); }
  engine::SceneObject& Make(const std::string& name) { return scene().CreateObject(name); }
  void Frames(int n = 1) {
    for (int k = 0; k < n; ++k) engine_->Frame(1.f / 60.f, false);
  }
  static bool Logged(const std::string& part) {
    for (const auto& line : engine::Log::Recent(engine::Log::capacity))
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path folder;
  std::unique_ptr<GameWorld> gameWorld;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace Zellory
