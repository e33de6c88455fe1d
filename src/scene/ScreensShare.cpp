/*
 * Builds the score card a player can share, together with the note shown above the advert banner,
 * and hands both to the ScreenshotManager that it returns. The card sits on a canvas of its own
 * and the note in the popup container. Both start hidden, and the manager receives pointers to the
 * pieces it has to fill or show.
 */
#include "scene/ScreensShare.h"

#include <string>

#include "data/GameData.h"
#include "flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "scene/AdvertsScene.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "share/ReplayLink.h"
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
  // The card shows the board's best score: the link watches the game that made it.
  share.link = [] {
    // Looked up anew on each call, so the link follows the current board and its latest record.
    // With no manager, or no saved entry for its key, the result is an empty string.
    const GameManager* manager = GameManager::instance;
    const auto saved = manager ? GameData::gameProperties.find(manager->key) : GameData::gameProperties.end();
    return saved != GameData::gameProperties.end() ? ReplayLink::For(saved->second.bestRecord) : std::string();
  };

  // Just above the advert banner along the bottom of the safe area.
  constexpr Vec2 noteSize{1000, 170};
  SceneObject& noteArea = UiBuilder::SafeFill(popups, "ShareNoteArea");
  SceneObject& note =
      S::Panel(noteArea, "ShareNote", {0, AdvertsScene::bannerHeight + 30 + noteSize.y / 2}, noteSize, S::slate);
  // Panel anchors to the parent's centre. With both anchors at the bottom middle, y counts from
  // the bottom edge: the centre is at bannerHeight + 30 + 85, so the lower edge clears the banner
  // by 30.
  note.transform().SetAnchors({0.5f, 0}, {0.5f, 0});
  share.noteText = &S::Label(note, "Text", "share.note", {0, 0}, {960, 140}, 40, S::text);
  note.SetActive(false);
  share.note = &note;
  return share;
}

}  // namespace Zellory
