#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

// A fresh engine per test, with the log kept quiet on standard error.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine_ = std::make_unique<engine::Engine>();
  }
  // Listeners the test itself added (owned by the fixture) leave with it, as a component's do.
  void TearDown() override {
    engine_.reset();
    engine::CallbackListBase::DropOwner(dynamic_cast<const void*>(this));
  }

  engine::Scene& scene() { return engine_->scene(); }
  engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    return scene().CreateObject(name, parent);
  }
  void Frames(int n = 1) {
    for (int k = 0; k < n; ++k) engine_->Frame(1.f / 60.f, false);
  }
  void Frame() { Frames(1); }
  // Whole frames until `seconds` of game time have passed.
  void RunFor(double seconds) {
    const double end = engine::GameTime::time() + seconds - 1e-6;
    while (engine::GameTime::time() < end) Frame();
  }
  static bool Logged(const std::string& part) {
    for (const auto& line : engine::Log::Recent(engine::Log::capacity))
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<engine::Engine> engine_;
};
