/*
 * Builds a message box on a canvas of its own and hands that canvas back to the caller. Pressing
 * the button hides the canvas rather than destroying it, then runs the caller's callback.
 */
#include "app/NoticeScreen.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scene/UiBuilder.h"

namespace Zellory {

namespace {

constexpr int topmost = 1000;
constexpr engine::Color dim = engine::Color::Hex(0x000000, 0.7f);
constexpr engine::Color card = engine::Color::Hex(0x2b2d42);
constexpr engine::Color okFace = engine::Color::Hex(0xef8354);

}  // namespace

engine::SceneObject& NoticeScreen::Show(std::string_view messageId, std::function<void()> onOk) {
  engine::SceneObject& canvas = engine::Canvas::Create("Notice", topmost).gameObject();
  // The dimmed backdrop takes every press, so nothing behind the message can be used meanwhile.
  engine::SceneObject& backdrop = UiBuilder::Fill(canvas, "Backdrop");
  UiBuilder::AddImage(backdrop, UiBuilder::ShapePicture(engine::DrawShape::Rect), dim);
  engine::SceneObject& box = UiBuilder::Node(canvas, "Box", {0, 0}, {900, 620});
  UiBuilder::AddImage(box, UiBuilder::ShapePicture(engine::DrawShape::RoundedRect, 40), card);
  engine::SceneObject& text = UiBuilder::Node(box, "Message", {0, 90}, {820, 380});
  UiBuilder::AddText(text, messageId, 48, engine::Color::White());
  engine::Button& ok =
      UiBuilder::LabelButton(box, "OkButton", "notice.ok", {0, -210}, {360, 130}, okFace, engine::Color::White());
  // The reference is to the scene object, not to a local of Show, so the handler can use it later
  // as long as the object lives. Hiding comes first, so the message is already inactive when onOk
  // runs. The test is needed because calling an empty std::function throws.
  ok.onClick.Add(&canvas, [&canvas, onOk = std::move(onOk)] {
    canvas.SetActive(false);
    if (onOk) onOk();
  });
  return canvas;
}

}  // namespace Zellory
