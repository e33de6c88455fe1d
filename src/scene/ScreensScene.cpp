/*
 * Creates the canvases and fills one Screens record in three steps, each relying on what the
 * earlier ones stored. BuildMenus supplies the controller, the popup canvas and the share object;
 * BuildGame uses them and adds the game canvas; BuildPanels fills the popup canvas and then gives
 * the controls their click sounds. The canvas orders -10, 0, 1 and 10 stack background, main
 * screen, game and popups.
 */
#include "scene/ScreensScene.h"

#include <vector>

#include "flow/SingleButtonSfx.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "scene/LeaderboardScene.h"
#include "scene/ScreensGameOver.h"
#include "scene/ScreensHud.h"
#include "scene/ScreensMain.h"
#include "scene/ScreensPanels.h"
#include "scene/ScreensShare.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"
#include "share/ScreenshotManager.h"

namespace Zellory {

using namespace engine;

namespace {

// Every control of the screens clicks when pressed; the board, built below the screens later, has
// sounds of its own.
void ClickSounds(SceneObject& canvas) {
  std::vector<Button*> buttons;
  // Many cards are hidden by now, so the search has to take in inactive objects, which is what
  // `true` asks for.
  canvas.GetComponentsInChildren(buttons, true);
  for (Button* button : buttons) button->gameObject().AddComponent<SingleButtonSfx>();
  std::vector<Toggle*> toggles;
  canvas.GetComponentsInChildren(toggles, true);
  for (Toggle* toggle : toggles) toggle->gameObject().AddComponent<SingleButtonSfx>();
}

}  // namespace

ScreensScene::Screens ScreensScene::Build() {
  Screens out;
  // Each part opens a build scope of its own as well, so it can also be called separately.
  Scene::Build build(Scene::Current());
  BuildMenus(out);
  BuildGame(out);
  BuildPanels(out);
  return out;
}

void ScreensScene::BuildMenus(Screens& out) {
  Scene& scene = Scene::Current();
  Scene::Build build(scene);
  Canvas& backgroundCanvas = Canvas::Create("BackgroundCanvas", -10);
  backgroundCanvas.fillsScreen = true;
  SceneObject& background = backgroundCanvas.gameObject();
  UiBuilder::AddImage(UiBuilder::Fill(background, "Background"), UiBuilder::ShapePicture(DrawShape::Rect),
                      ScreensStyle::background)
      .raycastTarget = false;

  // The controller has to exist before the main screen is built, since that stores its objects in
  // it and binds its buttons to it.
  UIController& ui = scene.CreateObject("UIController").AddComponent<UIController>();
  out.ui = &ui;

  out.mainCanvas = &Canvas::Create("MainCanvas", 0).gameObject();
  ScreensMain::Build(*out.mainCanvas, ui, out);

  out.popupCanvas = &Canvas::Create("PopupCanvas", 10).gameObject();
  out.share = &ScreensShare::Build(*out.popupCanvas);
}

void ScreensScene::BuildGame(Screens& out) {
  Scene::Build build(Scene::Current());
  UIController& ui = *out.ui;
  SceneObject& game = Canvas::Create("GameCanvas", 1).gameObject();
  ui.gameCanvas = &game.AddComponent<ButtonGroup>();
  out.gameCanvas = ui.gameCanvas;
  ScreensHud::Build(game, ui, out);
  ScreensGameOver::Build(game, ui, out);
  // The card's picture of the screen shows the board, not the popup that shares it.
  out.share->leftOut = {out.popupCanvas, ui.gameOverScreen};
}

void ScreensScene::BuildPanels(Screens& out) {
  Scene::Build build(Scene::Current());
  SceneObject& popups = *out.popupCanvas;
  ScreensPanels::Build(popups, *out.ui, out);
  // ScreensPanels::Build must have run first, because it creates the "Panels" object that is
  // looked up here.
  out.commonLib = &LeaderboardScene::Build(*popups.Find("Panels"), *out.ui);
  // This sweep comes last because it reaches only controls that already exist; one added to these
  // canvases later gets no click sound from it.
  for (SceneObject* canvas : {out.mainCanvas, &out.gameCanvas->gameObject(), out.popupCanvas}) ClickSounds(*canvas);
}

}  // namespace Zellory
