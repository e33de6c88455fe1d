#pragma once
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
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Preferences::Close();
    GameData::gameProperties.clear();
    GameData::TopScore(0);
    GameData::Score(0);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("zellory-flow-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder.string());
    engine_ = std::make_unique<engine::Engine>();
  }

  void TearDown() override {
    engine_.reset();
    engine::Preferences::Close();
    std::filesystem::remove_all(folder);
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
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace Zellory
