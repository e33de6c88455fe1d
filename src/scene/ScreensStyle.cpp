/*
 * Composes the styled widgets of the interface from the plain nodes, images and texts of
 * UiBuilder. Larger pieces are made from smaller ones: a card is a hidden panel with a title, and
 * a price button is a text button with a caption, coin and number laid over it. Nothing here
 * attaches click handlers; callers add them to the returned buttons.
 */
#include "scene/ScreensStyle.h"

#include <utility>

#include "data/GameConfig.h"
#include "hud/AffordableLook.h"
#include "hud/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "scene/UiBuilder.h"

namespace Zellory {

using namespace engine;

namespace {

constexpr float closeInset = 80;  // the close button's centre from the card's top right corner
constexpr float closeSize = 100;

}  // namespace

Text& ScreensStyle::Label(SceneObject& parent, std::string name, Caption text, Vec2 position, Vec2 size, float fontSize,
                          Color color) {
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
  // The face stretches with the rim and is 10 units smaller each way, which leaves a border of 5
  // on every side: a 900 by 1240 panel gets a face of 890 by 1230.
  inner.transform().sizeDelta({-10, -10});
  Image& img = UiBuilder::AddImage(inner, UiBuilder::ShapePicture(DrawShape::RoundedRect, 52), face);
  img.raycastTarget = false;
  return rim;
}

Button& ScreensStyle::TextButton(SceneObject& parent, std::string name, Caption label, Vec2 position, Vec2 size,
                                 Color face) {
  return UiBuilder::LabelButton(parent, std::move(name), label, position, size, face, text, size.y * 0.4f);
}

Button& ScreensStyle::ContinueButton(SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
  // The price is read from GameConfig through a function, the same value ContinueOffer charges.
  // The lambda must stay without captures, because PriceButton takes a plain function pointer.
  return PriceButton(
      parent, std::move(name), "continue.label", [] { return GameConfig::continueForCoinsPrice; }, position, size,
      teal);
}

Button& ScreensStyle::IconButton(SceneObject& parent, std::string name, std::string_view glyph, Vec2 position,
                                 float diameter, Color face) {
  SceneObject& o = UiBuilder::Node(parent, std::move(name), position, {diameter, diameter});
  UiBuilder::AddImage(o, UiBuilder::Icon(glyph, text), face);
  return UiBuilder::AddButton(o);
}

// The title loses 140 units on each side. On a card 900 wide it is 620 wide and ends at x = 310,
// while the close button begins at 450 - 80 - 50 = 320.
SceneObject& ScreensStyle::Card(SceneObject& panels, std::string name, Caption title, Vec2 size) {
  SceneObject& card = Panel(panels, std::move(name), {0, 0}, size);
  // Clear of the close button in the top right corner (and as far from the left edge, to stay centred).
  Label(card, "Title", title, {0, size.y / 2 - 100}, {size.x - 2 * (closeInset + closeSize / 2 + 10), 110}, 76, gold);
  card.SetActive(false);
  return card;
}

Button& ScreensStyle::CloseButton(SceneObject& card) {
  // This is the card's real size only while its anchors coincide, as Node sets them. On a
  // stretched object sizeDelta is the difference from the parent, and the button would land in the
  // wrong place.
  const Vec2 size = card.transform().sizeDelta();
  return IconButton(card, "CloseButton", "\u2715", {size.x / 2 - closeInset, size.y / 2 - closeInset}, closeSize,
                    slate);
}

Text& ScreensStyle::Body(SceneObject& card, Caption text, float y, float height, float fontSize) {
  return Label(card, "Text", text, {0, y}, {card.transform().sizeDelta().x - 80, height}, fontSize, ScreensStyle::text);
}

Button& ScreensStyle::PriceButton(SceneObject& parent, std::string name, Caption caption, int (*price)(), Vec2 position,
                                  Vec2 size, Color face) {
  // The built-in label stays empty, since caption, coin and price each need their own box. As
  // fractions of the width from the centre, the caption spans -0.44 to 0.12, the coin is centred
  // at 0.2 and the price spans 0.23 to 0.45.
  Button& b = TextButton(parent, std::move(name), Caption::Raw(""), position, size, face);
  SceneObject& o = b.gameObject();
  const float font = size.y * 0.4f;
  Label(o, "Caption", caption, {-size.x * 0.16f, 0}, {size.x * 0.56f, size.y}, font);
  Coin(o, {size.x * 0.2f, 0}, font * 0.9f);
  // The number is written once, at build time, whereas the greying below keeps the function
  // itself.
  SetNumber(Label(o, "Price", Caption::Raw(""), {size.x * 0.34f, 0}, {size.x * 0.22f, size.y}, font), price());
  GreyWhenUnaffordable(*o.GetComponent<Image>(), price);
  return b;
}

Image& ScreensStyle::Coin(SceneObject& parent, Vec2 position, float size) {
  return Decoration(parent, "Coin", coinGlyph, position, {size, size}, gold);
}

void ScreensStyle::GreyWhenUnaffordable(Image& face, std::function<int()> price) {
  AffordableLook& look = face.gameObject().AddComponent<AffordableLook>();
  look.price = std::move(price);
  look.face = &face;
  // The face's present colour becomes its affordable look, so the image must have its final colour
  // before this call.
  look.affordable = face.color();
  look.unaffordable = unaffordable;
}

Image& ScreensStyle::Decoration(SceneObject& parent, std::string name, std::string_view glyph, Vec2 position, Vec2 size,
                                Color color) {
  SceneObject& o = UiBuilder::Node(parent, std::move(name), position, size);
  // With drawShape false only the glyph is drawn, already in its colour; the image keeps the
  // default white tint.
  Image& img = UiBuilder::AddImage(o, UiBuilder::Icon(glyph, color, DrawShape::Rect, false));
  img.raycastTarget = false;
  return img;
}

}  // namespace Zellory
