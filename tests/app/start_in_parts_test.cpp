#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "AppFixture.h"
#include "app/App.h"
#include "app/Options.h"
#include "platform/core/Camera.h"
#include "platform/engine/Engine.h"

namespace {

// The browser's start: the scene is built a part per animation frame, and no engine frame runs until
// it is whole.
class StartInPartsTest : public Zellory::AppFixture {
 protected:
  nlohmann::json BuiltInOneGo() {
    LaunchAsIs();
    Run({"wait 0.5"});
    const nlohmann::json tree = Run({"tree"}).back()["tree"];
    app.reset();
    std::filesystem::remove_all(dataDir);
    return tree;
  }
  void LaunchInParts() {
    Zellory::Options options = DefaultOptions();
    options.buildInParts = true;
    LaunchAsIs(options);
  }
};

// The page may be hidden and shown again while the parts are built; the half-built scene hears none of it.
TEST_F(StartInPartsTest, TheScenePutTogetherAPartAtATimeIsTheSceneBuiltInOneGo) {
  const nlohmann::json whole = BuiltInOneGo();
  LaunchInParts();
  int parts = 1;
  for (; app->BuildPart(); ++parts) {
    EXPECT_FALSE(app->built());
    app->engine().AppFocus(false);
    app->engine().AppPause(true);
    app->engine().AppPause(false);
    app->engine().AppFocus(true);
  }
  EXPECT_TRUE(app->built());
  EXPECT_GE(parts, 5);
  EXPECT_FALSE(app->BuildPart());
  Run({"wait 0.5"});
  EXPECT_EQ(Run({"tree"}).back()["tree"], whole);
}

// A finger that comes down and lifts while the parts are built is answered by the whole scene: here a
// board of the main screen is chosen.
TEST_F(StartInPartsTest, ATapDuringTheBuildIsAnsweredOnceTheSceneIsWhole) {
  Launch();  // the policy agreed to and the tutorial skipped, as a player coming back has
  app.reset();
  LaunchInParts();
  app->BuildPart();
  const engine::Vec2 board = engine::Camera::CanvasToScreen({210, 1300});
  app->engine().PointerDown(board);
  app->BuildPart();
  app->engine().PointerUp(board);
  while (app->BuildPart()) {
  }
  Run({"wait 1"});
  EXPECT_EQ(State()["state"], "IN_GAME");
}

}  // namespace
