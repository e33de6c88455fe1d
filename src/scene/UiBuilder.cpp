/*
 * Creates the basic interface objects: positioned or stretched nodes, and the images, texts and
 * buttons put on them. Each helper adds to the object it is given and returns a reference, so
 * callers can adjust the result further. LabelButton combines the others, and CaptionArgs later
 * finds the caption it made by the child name "Label".
 */
#include "scene/UiBuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace Zellory {

using namespace engine;

SceneObject& UiBuilder::Node(SceneObject& parent, std::string name, Vec2 position, Vec2 size, Vec2 anchor) {
  SceneObject& o = parent.AddChild(std::move(name));
  Transform& t = o.transform();
  // With both anchors on one point, sizeDelta is the size itself and does not change with the
  // parent.
  t.SetAnchors(anchor, anchor);
  t.sizeDelta(size);
  t.anchoredPosition(position);
  return o;
}

SceneObject& UiBuilder::Fill(SceneObject& parent, std::string name) {
  SceneObject& o = parent.AddChild(std::move(name));
  Transform& t = o.transform();
  // The anchors span the parent, so sizeDelta is now an offset from its size: zero fills it
  // exactly and negative values inset it.
  t.SetAnchors({0, 0}, {1, 1});
  t.sizeDelta({0, 0});
  t.anchoredPosition({0, 0});
  return o;
}

SceneObject& UiBuilder::SafeFill(SceneObject& canvas, std::string name) {
  SceneObject& o = Fill(canvas, std::move(name));
  o.AddComponent<SafeArea>();
  return o;
}

Image& UiBuilder::AddImage(SceneObject& o, const Picture& picture, Color color) {
  Image& img = o.AddComponent<Image>();
  img.sprite(picture);
  img.color(color);
  return img;
}

Text& UiBuilder::AddText(SceneObject& o, Caption text, float fontSize, Color color, bool bold, TextAlign align) {
  Text& t = o.AddComponent<Text>();
  t.text(text.raw);
  t.fontSize = fontSize;
  t.color(color);
  t.bold = bold;
  t.alignment = align;
  t.raycastTarget = false;
  // Only captions with a string id get a LocalizedText; a raw caption keeps the text set above
  // until code changes it.
  if (!text.id.empty()) {
    LocalizedText& localized = o.AddComponent<LocalizedText>();
    localized.maxFontSize = fontSize;
    localized.Id(text.id);
  }
  return t;
}

Button& UiBuilder::AddButton(SceneObject& o) { return o.AddComponent<Button>(); }

Button& UiBuilder::LabelButton(SceneObject& parent, std::string name, Caption label, Vec2 position, Vec2 size,
                               Color face, Color textColor, float fontSize) {
  SceneObject& o = Node(parent, std::move(name), position, size);
  AddImage(o, ShapePicture(engine::DrawShape::RoundedRect, size.y * 0.3f), face);
  Button& b = AddButton(o);
  SceneObject& l = Fill(o, "Label");
  // A button 150 high has corners of radius 45, and its label is 45 narrower, 22.5 on each side.
  l.transform().sizeDelta({-size.y * 0.3f, 0});  // clear of the rounded ends
  AddText(l, label, fontSize, textColor, true).shrinkToFit = true;
  Shadow& s = l.AddComponent<Shadow>();
  s.effectColor = {0, 0, 0, 0.25f};
  s.effectDistance = {0, -3};
  return b;
}

void UiBuilder::CaptionArgs(Button& button, std::vector<std::string> args) {
  SceneObject* label = button.gameObject().Find("Label");
  // A button made with a raw caption has no LocalizedText, so the arguments are then dropped
  // without effect.
  LocalizedText* localized = label ? label->GetComponent<LocalizedText>() : nullptr;
  if (localized) localized->args = std::move(args);
}

Picture UiBuilder::ShapePicture(engine::DrawShape shape, float cornerRadius) {
  Picture p;
  p.shape = shape;
  p.cornerRadius = cornerRadius;
  return p;
}

Picture UiBuilder::Icon(std::string_view glyph, Color glyphColor, engine::DrawShape shape, bool drawShape) {
  Picture p;
  p.shape = shape;
  p.glyph = glyph;
  p.glyphColor = glyphColor;
  p.drawShape = drawShape;
  return p;
}

}  // namespace Zellory
