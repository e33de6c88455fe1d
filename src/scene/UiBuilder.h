#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Picture.h"

namespace engine {
class SceneObject;
class Image;
class Text;
class Button;
}  // namespace engine

namespace Zellory {

// What a label shows: the translation of a string id (the usual case), or a raw text such as a number
// or a glyph that code keeps current.
struct Caption {
  constexpr Caption(const char* textId) : id(textId) {}
  constexpr Caption(std::string_view textId) : id(textId) {}
  Caption(const std::string& textId) : id(textId) {}
  static constexpr Caption Raw(std::string_view text) {
    Caption c{std::string_view{}};
    c.raw = text;
    return c;
  }
  std::string_view id;
  std::string_view raw;
};

// Small helpers that every part of the scene uses to lay out interface objects.
class UiBuilder {
 public:
  // A child with a layout rectangle: anchored at `anchor` of the parent (0..1 each), placed at
  // `position` from that anchor, of `size` canvas units.
  static engine::SceneObject& Node(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                                   engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
  // A child that fills its parent.
  static engine::SceneObject& Fill(engine::SceneObject& parent, std::string name);
  // A node over the part of a canvas the screen's safe insets leave free (controls go in it).
  static engine::SceneObject& SafeFill(engine::SceneObject& canvas, std::string name);
  static engine::Image& AddImage(engine::SceneObject& o, const engine::Picture& picture,
                                 engine::Color color = engine::Color::White());
  static engine::Text& AddText(engine::SceneObject& o, Caption text, float fontSize, engine::Color color,
                               bool bold = false, engine::TextAlign align = engine::TextAlign::Center);
  static engine::Button& AddButton(engine::SceneObject& o);
  // A rounded button with a label: the usual menu button.
  static engine::Button& LabelButton(engine::SceneObject& parent, std::string name, Caption label,
                                     engine::Vec2 position, engine::Vec2 size, engine::Color face,
                                     engine::Color textColor, float fontSize = 54);
  // Fills the "{0}", "{1}", ... of a label button's caption.
  static void CaptionArgs(engine::Button& button, std::vector<std::string> args);
  static engine::Picture ShapePicture(engine::DrawShape shape, float cornerRadius = 0);
  static engine::Picture Icon(std::string_view glyph, engine::Color glyphColor,
                              engine::DrawShape shape = engine::DrawShape::Circle, bool drawShape = true);
};

}  // namespace Zellory
