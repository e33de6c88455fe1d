#include "scene/ScreensShare.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "scene/AdvertsScene.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "share/ScreenshotManager.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

ScreenshotManager& ScreensShare::Build(SceneObject& popups) {
  ScreenshotManager& share = Scene::Current().CreateObject("ScreenshotManager").AddComponent<ScreenshotManager>();
  Canvas& canvas = Canvas::Create("ShareCanvas", 20);
  SceneObject& card = S::Panel(canvas.gameObject(), "ShareCard", {0, 0}, {900, 1240}, S::background);
  share.shareText = &S::Label(card, "Title", "share.cardTitle", {0, 450}, {820, 240}, 100, S::gold);
  share.scoreText = &S::Label(card, "Score", Caption::Raw("0"), {0, 250}, {820, 150}, 130, S::text);
  SceneObject& field = UiBuilder::Node(card, "Field", {0, -170}, share.fieldBox);
  share.fieldTexture = &field.AddComponent<RawImage>();
  S::Label(card, "Game", "main.title", {0, -570}, {820, 70}, 52, S::muted);
  canvas.gameObject().SetActive(false);
  share.canvas = &canvas;
  share.card = &card;

  // Just above the advert banner along the bottom of the safe area.
  constexpr Vec2 noteSize{1000, 170};
  SceneObject& noteArea = UiBuilder::SafeFill(popups, "ShareNoteArea");
  SceneObject& note =
      S::Panel(noteArea, "ShareNote", {0, AdvertsScene::bannerHeight + 30 + noteSize.y / 2}, noteSize, S::slate);
  note.transform().SetAnchors({0.5f, 0}, {0.5f, 0});
  share.noteText = &S::Label(note, "Text", "share.note", {0, 0}, {960, 140}, 40, S::text);
  note.SetActive(false);
  share.note = &note;
  return share;
}

}  // namespace Zellory
