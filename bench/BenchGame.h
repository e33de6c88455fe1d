#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/ScriptDriver.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

// The game at 540 x 960 on a fresh data folder, past the first launch's privacy popup and tutorial
// offer, on its main screen or, with `board`, in a game on the Hexagon board.
class BenchGame {
 public:
  BenchGame(const std::string& name, bool board) {
    engine::Log::SetEcho(false);
    Zellory::Options options;
    options.headless = true;
    options.seed = 7;
    options.screenWidth = 540;
    options.screenHeight = 960;
    options.dataDir = (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
    app_ = std::make_unique<Zellory::App>(options, out_);
    Run("wait 1");
    if (Tap("AgreeButton")) Tap("SkipButton");
    if (board && Tap("ModeButton_Hexagon")) Run("wait 3", "key back", "wait 2");
    for (int k = 0; k < 180; ++k) app_->engine().Frame(1.f / 60.f, true);
  }

  Zellory::App& app() { return *app_; }

 private:
  template <class... Lines>
  void Run(const Lines&... lines) {
    for (const char* line : {lines...}) {
      app_->driver().RunLine(line);
      while (app_->driver().BeforeFrame()) app_->engine().Frame(1.f / 60.f, true);
    }
  }
  // A player's tap on the middle of the active object called `name`; false when there is none.
  bool Tap(const std::string& name) {
    const engine::SceneObject* o = engine::Scene::Current().Find(name);
    if (!o || !o->activeInHierarchy()) return false;
    const engine::Transform& t = o->transform();
    const engine::Vec2 centre = t.WorldMatrix().Apply(t.rectMin() + t.size() * 0.5f);
    const engine::Vec2 at = engine::Camera::WorldToCanvas({centre.x, centre.y, 0});
    const std::string tap = "tap " + std::to_string(at.x) + " " + std::to_string(at.y);
    Run(tap.c_str(), "wait 1");
    return true;
  }

  std::ostringstream out_;
  std::unique_ptr<Zellory::App> app_;
};
