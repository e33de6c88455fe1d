#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/game/GameTest.h"
#include "data/GameData.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"

namespace Zellory {

// A fresh engine and in-memory player data per test.
class HudFixture : public GameTest {
 protected:
  HudFixture() : GameTest("hud") {}

  // An object with a text label showing `text`.
  static engine::SceneObject& Label(const std::string& name, std::string_view text = "scene") {
    engine::SceneObject& o = engine::Scene::Current().CreateObject(name);
    o.AddComponent<engine::Text>().text(text);
    return o;
  }
  static const std::string& TextOf(const engine::SceneObject& o) { return o.GetComponent<engine::Text>()->text(); }
};

}  // namespace Zellory
