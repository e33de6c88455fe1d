/*
 * Makes the share card in two drawing passes and hands it to the share sheet. SetScreen fills the
 * texts and starts ScreenMainField, which renders the screen in software into the picture the card
 * shows; DoScreenShot then renders the card's canvas, writes the PNG, raises OnScreenshot and
 * calls ShareImage. busy spans the whole chain and is cleared only at its end. Both texture ids
 * are kept between shares.
 */
#include "share/ScreenshotManager.h"

#include <algorithm>

#include "data/GameData.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/render/DrawList.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/TextureStore.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "share/ShareManager.h"

namespace Zellory {

namespace {

// Keeps one picture per id: the first call makes it, later ones replace its pixels.
int Store(int id, int width, int height, std::vector<std::uint8_t> rgba) {
  // A negative id, the starting value of both id members, means no picture yet. The caller must
  // keep the returned id, or each share would create another texture.
  if (id < 0) return engine::TextureStore::Create(width, height, std::move(rgba));
  engine::TextureStore::Update(id, width, height, std::move(rgba));
  return id;
}

}  // namespace

void ScreenshotManager::Awake() {
  engine::ShareSheet::OnKept.Add(this, [this](const engine::ShareSheet::Kept& kept) { ShowNote(kept); });
}

void ScreenshotManager::SetScreen() {
  // Every run uses the same members and the same file, so two at once would overwrite each other's
  // picture.
  if (busy) {
    engine::Log::Info("A share is running; this one is ignored");
    return;
  }
  busy = true;
  if (shareText) engine::LocalizedText::Set(*shareText, text);
  if (scoreText) scoreText->text(std::to_string(GameData::TopScore()));
  StartRoutine(ScreenMainField());
}

// The screen as the player sees it, drawn again into a picture of the screen's size.
engine::Routine ScreenshotManager::ScreenMainField() {
  co_await engine::EndOfFrame();
  engine::DrawList list;
  engine::CanvasRenderer::Build(list, leftOut);
  // Drawn at the size the card shows it, which keeps the frame that draws it short.
  const float screenW = float(engine::Screen::width()), screenH = float(engine::Screen::height());
  // The smaller ratio keeps the whole screen inside the box: a 1000 by 2000 screen in a 700 by 700
  // box has fit = min(0.7, 0.35) = 0.35 and shows at 350 by 700 units.
  const float fit = std::min(fieldBox.x / screenW, fieldBox.y / screenH);
  // At 0.8 pixels per unit that screen gets shrink = 0.28, about 280 by 560 pixels. The cap of 1
  // keeps the picture from being larger than the screen.
  const float shrink = std::min(1.f, fit * pixelsPerUnit);
  const int w = std::max(1, int(screenW * shrink)), h = std::max(1, int(screenH * shrink));
  // Scale and origin shrink by the same factor, so everything keeps its place relative to the
  // picture's edges.
  const float scale = engine::Camera::CanvasScale() * shrink;
  const engine::Vec2 origin = engine::Camera::CanvasToScreen({0, 0}) * shrink;
  engine::SoftwareRenderer renderer;
  std::vector<std::uint8_t> rgba = renderer.Render(list, w, h, {scale, 0, 0, scale, origin.x, origin.y});
  _mainTexture = Store(_mainTexture, w, h, std::move(rgba));
  if (fieldTexture) {
    fieldTexture->texture = _mainTexture;
    fieldTexture->transform().sizeDelta({screenW * fit, screenH * fit});
  }
  StartRoutine(DoScreenShot());
}

// The card drawn on its own into a picture of its size, written as a PNG and shared.
engine::Routine ScreenshotManager::DoScreenShot() {
  co_await engine::EndOfFrame();
  _screenshotPath = engine::DataFolder::Path() + "/" + fileName;
  bool written = false;
  if (canvas && card) {
    // The routine does not wait between here and the SetActive(false) below, so the card is never
    // left visible for a frame.
    canvas->gameObject().SetActive(true);
    const engine::Transform& t = card->transform();
    const engine::Affine2 world = t.WorldMatrix();
    // The card's low corner in canvas units. Its negative is the drawing offset, which puts that
    // corner at pixel 0: with low.x = -400 and 0.8 pixels per unit, -400 * 0.8 + 320 = 0.
    const engine::Vec2 low = engine::Camera::WorldToCanvas({world.Apply(t.rectMin()).x, world.Apply(t.rectMin()).y, 0});
    const int w = std::max(1, int(t.size().x * pixelsPerUnit)), h = std::max(1, int(t.size().y * pixelsPerUnit));
    engine::DrawList list;
    engine::CanvasRenderer::BuildCanvas(list, *canvas);
    engine::SoftwareRenderer renderer;
    std::vector<std::uint8_t> rgba = renderer.Render(
        list, w, h, {pixelsPerUnit, 0, 0, pixelsPerUnit, -low.x * pixelsPerUnit, -low.y * pixelsPerUnit});
    canvas->gameObject().SetActive(false);
    // The file is written before the pixels are moved into the texture store, which takes them out
    // of rgba.
    written = engine::PngFile::Write(_screenshotPath, w, h, rgba);
    cardTexture = Store(cardTexture, w, h, std::move(rgba));
  }
  // A card that could not be written is shared as text alone; the failure is in the log.
  while (written && !engine::Files::Exists(_screenshotPath)) co_await engine::NextFrame();
  if (written) {
    // Listeners are dropped after one picture; whoever wants the next one has to add itself again.
    OnScreenshot.Raise(cardTexture);
    OnScreenshot.Clear();
  }
  const std::string score = std::to_string(GameData::TopScore());
  std::string message = engine::Localization::Format(ShareManager::shareText, {score});
  if (const std::string address = link ? link() : std::string(); !address.empty()) message += "\n" + address;
  ShareManager::ShareImage(_screenshotPath, message);
  busy = false;
}

void ScreenshotManager::ShowNote(const engine::ShareSheet::Kept& kept) {
  if (!note || !noteText) return;
  if (!kept.downloaded)
    engine::LocalizedText::Set(*noteText, "share.note", {kept.folder});
  else
    engine::LocalizedText::Set(*noteText, kept.textCopied ? "share.noteDownloaded" : "share.noteDownloadedOnly");
  note->SetActive(true);
  // A hide still pending from an earlier note would cut this one short: with 4 seconds a note, one
  // shown at 0 and another at 3 stay until 7, not 4.
  CancelInvoke(&ScreenshotManager::HideNote);
  Invoke(&ScreenshotManager::HideNote, noteSeconds);
}

void ScreenshotManager::HideNote() {
  if (note) note->SetActive(false);
}

}  // namespace Zellory
