#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tween/UITweenBase.h"

namespace Zellory {

// A fresh engine per test, advanced frame by frame at 60 frames a second.
class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override { engine_.reset(); }

  static engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    return engine::Scene::Current().CreateObject(name, parent);
  }
  static double Now() { return engine::GameTime::time(); }
  void Frame() { engine_->Frame(1.f / 60.f, false); }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) Frame();
  }
  // Runs whole frames until `seconds` of game time have passed.
  void RunFor(double seconds) {
    const double end = Now() + seconds - 1e-6;
    while (Now() < end) Frame();
  }
  void CountFinished(UITweenBase& tween) {
    tween.OnFinished.Add(this, [this] { ++finished; });
  }

  std::unique_ptr<engine::Engine> engine_;
  int finished = 0;
};

}  // namespace Zellory
