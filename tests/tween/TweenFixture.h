#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/EngineFixture.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "tween/UITweenBase.h"

namespace Zellory {

// A fresh engine per test, advanced frame by frame at 60 frames a second.
class TweenFixture : public EngineTest {
 protected:
  static double Now() { return engine::GameTime::time(); }
  void CountFinished(UITweenBase& tween) {
    tween.OnFinished.Add(this, [this] { ++finished; });
  }

  int finished = 0;
};

}  // namespace Zellory
