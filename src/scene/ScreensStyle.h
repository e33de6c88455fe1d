#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "scene/UiBuilder.h"

namespace engine {
class SceneObject;
class Text;
class Button;
class Image;
}  // namespace engine

namespace Zellory {

// The look shared by the menus, popups and the heads-up display: one palette, bold labels with soft
// shadows, rounded panels.
class ScreensStyle {
 public:
  static constexpr engine::Color background = engine::Color::Hex(0x141b2d);
  static constexpr engine::Color panel = engine::Color::Hex(0x1f2a44);
  static constexpr engine::Color panelEdge = engine::Color::Hex(0x2d3d62);
  static constexpr engine::Color cover = engine::Color::Hex(0x070b16, 0.72f);
  static constexpr engine::Color text = engine::Color::Hex(0xf1f5ff);
  static constexpr engine::Color muted = engine::Color::Hex(0x9aa8c7);
  static constexpr engine::Color gold = engine::Color::Hex(0xf4d35e);
  static constexpr engine::Color teal = engine::Color::Hex(0x2ec4b6);
  static constexpr engine::Color blue = engine::Color::Hex(0x3a86ff);
  static constexpr engine::Color coral = engine::Color::Hex(0xff6b6b);
  static constexpr engine::Color slate = engine::Color::Hex(0x3b4a6e);
  static constexpr engine::Color unaffordable = engine::Color::Hex(0x5a6478);
  // The one coin symbol: a gold disc.
  static constexpr std::string_view coinGlyph = "\u25CF";

  // A bold label with a drop shadow.
  static engine::Text& Label(engine::SceneObject& parent, std::string name, Caption text, engine::Vec2 position,
                             engine::Vec2 size, float fontSize, engine::Color color = ScreensStyle::text);
  // A rounded panel with a slightly lighter rim.
  static engine::SceneObject& Panel(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                                    engine::Vec2 size, engine::Color face = ScreensStyle::panel);
  // A menu button with a label.
  static engine::Button& TextButton(engine::SceneObject& parent, std::string name, Caption label, engine::Vec2 position,
                                    engine::Vec2 size, engine::Color face);
  // The button that buys a continue, with its price.
  static engine::Button& ContinueButton(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                                        engine::Vec2 size);
  // A round button showing one glyph.
  static engine::Button& IconButton(engine::SceneObject& parent, std::string name, std::string_view glyph,
                                    engine::Vec2 position, float diameter, engine::Color face);
  // A titled card for a menu or popup, hidden until opened.
  static engine::SceneObject& Card(engine::SceneObject& panels, std::string name, Caption title, engine::Vec2 size);
  // The round close control in a card's corner.
  static engine::Button& CloseButton(engine::SceneObject& card);
  // A block of text across a card.
  static engine::Text& Body(engine::SceneObject& card, Caption text, float y, float height, float fontSize = 44);
  // A button that buys something: its caption, then the coin symbol and the price. It greys while the
  // coins are short of `price()`.
  static engine::Button& PriceButton(engine::SceneObject& parent, std::string name, Caption caption, int (*price)(),
                                     engine::Vec2 position, engine::Vec2 size, engine::Color face);
  // The coin symbol.
  static engine::Image& Coin(engine::SceneObject& parent, engine::Vec2 position, float size);
  // Greys `face` while the coins are short of `price()`.
  static void GreyWhenUnaffordable(engine::Image& face, std::function<int()> price);
  // A decoration that lets touches through.
  static engine::Image& Decoration(engine::SceneObject& parent, std::string name, std::string_view glyph,
                                   engine::Vec2 position, engine::Vec2 size, engine::Color color);
};

}  // namespace Zellory
