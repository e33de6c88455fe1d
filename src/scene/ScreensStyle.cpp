#include "scene/ScreensStyle.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "scene/UiBuilder.h"

namespace Zellory {

using namespace engine;

Text& ScreensStyle::Label(SceneObject& parent, std::string name, std::string_view text, Vec2 position, Vec2 size,
                          float fontSize, Color color) {
  SceneObject& o = UiBuilder::Node(parent, std::move(name), position, size);
  Text& t = UiBuilder::AddText(o, text, fontSize, color, true);
  t.shrinkToFit = true;  // long numbers and names stay inside their boxes
  Shadow& s = o.AddComponent<Shadow>();
  s.effectColor = {0, 0, 0, 0.35f};
  s.effectDistance = {0, -4};
  return t;
}

SceneObject& ScreensStyle::Panel(SceneObject& parent, std::string name, Vec2 position, Vec2 size, Color face) {
  SceneObject& rim = UiBuilder::Node(parent, std::move(name), position, size);
  UiBuilder::AddImage(rim, UiBuilder::ShapePicture(DrawShape::RoundedRect, 56), panelEdge);
  SceneObject& inner = UiBuilder::Fill(rim, "Face");
  inner.transform().sizeDelta({-10, -10});
  Image& img = UiBuilder::AddImage(inner, UiBuilder::ShapePicture(DrawShape::RoundedRect, 52), face);
  img.raycastTarget = false;
  return rim;
}

Button& ScreensStyle::TextButton(SceneObject& parent, std::string name, std::string_view label, Vec2 position,
                                 Vec2 size, Color face) {
  return UiBuilder::LabelButton(parent, std::move(name), label, position, size, face, text, size.y * 0.4f);
}

Button& ScreensStyle::IconButton(SceneObject& parent, std::string name, std::string_view glyph, Vec2 position,
                                 float diameter, Color face) {
  SceneObject& o = UiBuilder::Node(parent, std::move(name), position, {diameter, diameter});
  UiBuilder::AddImage(o, UiBuilder::Icon(glyph, text), face);
  return UiBuilder::AddButton(o);
}

Image& ScreensStyle::Decoration(SceneObject& parent, std::string name, std::string_view glyph, Vec2 position, Vec2 size,
                                Color color) {
  SceneObject& o = UiBuilder::Node(parent, std::move(name), position, size);
  Image& img = UiBuilder::AddImage(o, UiBuilder::Icon(glyph, color, DrawShape::Rect, false));
  img.raycastTarget = false;
  return img;
}

}  // namespace Zellory
