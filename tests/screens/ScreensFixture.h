#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/game/GameTest.h"
#include "board/GameController.h"
#include "data/GameData.h"
#include "data/GameManagerSignals.h"
#include "flow/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "scene/BoardScene.h"
#include "scene/ScreensScene.h"
#include "screens/UIController.h"

namespace Zellory {

// A fresh engine, player data and data folder per test, with the game manager and the screens built
// and started.
class ScreensFixture : public GameTest {
 protected:
  ScreensFixture() : GameTest("screens") {}

  void SetUp() override {
    GameTest::SetUp();
    engine::Preferences::SetInt("ShowedHelp", 1);
    BeforeBuild();
    manager = &engine::Scene::Current().CreateObject("GameManager").AddComponent<GameManager>();
    screens = ScreensScene::Build();
    ui = screens.ui;
    AfterBuild();
    // A board with free positions and no cells.
    board = &BoardScene::Build(*screens.inGame, BoardSounds{}).controller;
    FieldType field;
    field.field = "1111\n1111\n1111";
    manager->currentField = field;
    Frame();
    board->SetUpField();
  }

  // Runs on the fresh preferences store before the screens are built (a first launch, say).
  virtual void BeforeBuild() {}
  // Runs once the screens are built, before their first frame (to wire what the game scene wires).
  virtual void AfterBuild() {}
  // Lets every panel pass finish.
  void Settle() { RunFor(1); }
  void Back() {
    engine_->KeyPressed(engine::Key::Cancel);
    Frame();
  }
  State state() const { return manager->CurrentState(); }
  void Send(Trigger trigger) { manager->stateMachine.SetTrigger(trigger); }
  // Into play without a board: the shop hands over to the game.
  void EnterGame() {
    Send(Trigger::Shop);
    Send(Trigger::InGame);
    Settle();
  }
  // A player's tap on the middle of the object.
  void Tap(engine::SceneObject* parent, std::string_view name) {
    engine::SceneObject* o = parent ? parent->Find(name) : nullptr;
    ASSERT_NE(o, nullptr) << name;
    const engine::Vec2 at = engine::Camera::WorldToScreenPoint(o->transform().position());
    engine_->PointerDown(at);
    Frame();
    engine_->PointerUp(at);
    Frame();
  }
  static bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
  static void Press(engine::SceneObject* parent, std::string_view name) {
    engine::SceneObject* o = parent ? parent->Find(name) : nullptr;
    ASSERT_NE(o, nullptr) << name;
    engine::Button* b = o->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << name;
    b->Press();
  }

  GameManager* manager = nullptr;
  GameController* board = nullptr;
  ScreensScene::Screens screens;
  UIController* ui = nullptr;
};

}  // namespace Zellory
