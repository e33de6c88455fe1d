#include "scene/ScreensScene.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scene/LeaderboardScene.h"
#include "scene/ScreensGameOver.h"
#include "scene/ScreensHud.h"
#include "scene/ScreensMain.h"
#include "scene/ScreensPanels.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"

namespace Zellory {

using namespace engine;

ScreensScene::Screens ScreensScene::Build() {
  Screens out;
  Scene& scene = Scene::Current();
  Scene::Build build(scene);

  Canvas& backgroundCanvas = Canvas::Create("BackgroundCanvas", -10);
  backgroundCanvas.fillsScreen = true;
  SceneObject& background = backgroundCanvas.gameObject();
  UiBuilder::AddImage(UiBuilder::Fill(background, "Background"), UiBuilder::ShapePicture(DrawShape::Rect),
                      ScreensStyle::background)
      .raycastTarget = false;

  UIController& ui = scene.CreateObject("UIController").AddComponent<UIController>();
  out.ui = &ui;

  ScreensMain::Build(Canvas::Create("MainCanvas", 0).gameObject(), ui, out);

  SceneObject& game = Canvas::Create("GameCanvas", 1).gameObject();
  ui.gameCanvas = &game.AddComponent<ButtonGroup>();
  out.gameCanvas = ui.gameCanvas;
  ScreensHud::Build(game, ui, out);
  ScreensGameOver::Build(game, ui, out);

  SceneObject& popups = Canvas::Create("PopupCanvas", 10).gameObject();
  ScreensPanels::Build(popups, ui, out);
  LeaderboardScene::Build(*popups.Find("Panels"), ui);
  return out;
}

}  // namespace Zellory
