#include <vector>

#include "../support/game/GameTest.h"
#include "platform/core/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "scene/AdvertsScene.h"
#include "scene/GameScene.h"
#include "screens/UIController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {
namespace {

class AdvertLayoutTest : public GameTest {
 protected:
  AdvertLayoutTest() : GameTest("layout") {}
};

float Bottom(const engine::SceneObject& o) {
  const engine::Transform& t = o.transform();
  const float scale = t.lossyScale().y * engine::Camera::canvasUnitsPerWorldUnit;
  return engine::Camera::WorldToCanvas(t.position()).y - t.sizeDelta().y * scale * t.pivot().y;
}

// The reference canvas keeps its shape on every screen (it is letterboxed), so a layout that leaves
// the strip free in canvas units leaves it free at every screen size.
TEST_F(AdvertLayoutTest, TheBannerStripCoversNoControlAndNoPartOfTheBoard) {
  GameSceneRefs game = GameScene::Build();
  game.ui.tweenPos->transform().anchoredPosition({0, 0});  // every popup where it opens
  std::vector<const engine::SceneObject*> controls;
  for (std::size_t k = 0; k < scene().root().childCount(); ++k) {
    const engine::SceneObject& root = scene().root().child(k);
    if (root.name() == "AdvertCanvas") continue;
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (const engine::Button* b : buttons) controls.push_back(&b->gameObject());
    std::vector<engine::Toggle*> toggles;
    root.GetComponentsInChildren(toggles, true);
    for (const engine::Toggle* t : toggles) controls.push_back(&t->gameObject());
  }
  ASSERT_GT(controls.size(), 30u);
  for (const char* name : {"Board", "NextCellMoving"}) controls.push_back(scene().Find(name));
  for (const engine::SceneObject* o : controls) {
    ASSERT_NE(o, nullptr);
    EXPECT_GE(Bottom(*o), AdvertsScene::bannerHeight) << o->Path();
  }
}

}  // namespace
}  // namespace Zellory
