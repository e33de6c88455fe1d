/*
 * Builds the hidden spin popup and wires it up. A table of segments drives the wheel: each entry
 * becomes a rotated node with a touchable wedge, a GiftItem and a badge, while a fixed point under
 * the arrow serves to tell which wedge is on top. The buttons call the SpinController, which
 * receives the wheel, the arrow point, the counters that gifts fly to, a gift template per item
 * and the sounds. The card and its opening tween go to the UIController, whose CloseSpinPopup the
 * close button calls.
 */
#include "scene/SpinScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "audio/SoundLibrary.h"
#include "hud/LockPosition.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/HitArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/RaysPicture.h"
#include "scene/SceneLayers.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"
#include "spin/GiftItem.h"
#include "spin/SpinController.h"
#include "tween/UITweenScale.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

constexpr float wheelRadius = 380;
constexpr Vec2 wheelCentre{0, 90};

struct Segment {
  Item item;
  int count;
};
// Clockwise from the top. A booster or spin gift is always one, so each segment says what it gives.
constexpr std::array<Segment, 8> segments{{{Item::coin, 50},
                                           {Item::hammer, 1},
                                           {Item::coin, 100},
                                           {Item::undo, 1},
                                           {Item::spin, 1},
                                           {Item::bin, 1},
                                           {Item::coin, 25},
                                           {Item::hammer, 1}}};
// Eight segments give 45 degrees each. The controller receives this same value, so its idea of a
// segment follows the table when entries are added or removed.
constexpr float segmentAngle = 360.f / float(segments.size());
// Indexed by the numeric value of Item, so the order here must match the enum.
constexpr std::array<std::string_view, itemCount> glyphs{"\u25CF", "\u2692", "\u21B6", "\u267B", "\u2638"};
constexpr std::array<std::string_view, itemCount> giftNames{"spin.gift.coin", "spin.gift.hammer", "spin.gift.undo",
                                                            "spin.gift.bin", "spin.gift.spin"};
constexpr std::array<Color, 2> faces{Color::Hex(0x3a86ff), Color::Hex(0x2ec4b6)};

// The node sits at the wheel's centre and is turned as a whole, so the wedge, badge and count can
// all be laid out as if the segment were at the top. Segment 2 is turned by -90 degrees and ends
// up on the right.
void AddSegment(SceneObject& wheel, std::size_t k) {
  const float step = 360.f / float(segments.size());
  SceneObject& o = UiBuilder::Node(wheel, "Segment" + std::to_string(k), {0, 0}, {10, 10});
  o.transform().localEulerAngles({0, 0, -step * float(k)});
  HitArea& area = o.AddComponent<HitArea>();
  area.points.push_back({0, 0});
  const float half = step / 2 * std::numbers::pi_v<float> / 180.f;
  // After the centre point come five points along the arc, from one edge of the segment to the
  // other: -22.5, -11.25, 0, 11.25 and 22.5 degrees. Angles are measured from straight up, hence
  // sine for x and cosine for y. Neighbouring wedges share their edge points, so there is no gap
  // between them.
  for (int p = -2; p <= 2; ++p) {
    const float a = half * float(p) / 2;
    area.points.push_back({wheelRadius * std::sin(a), wheelRadius * std::cos(a)});
  }
  GiftItem& gift = o.AddComponent<GiftItem>();
  gift._item = segments[k].item;
  gift.count = segments[k].count;
  SceneObject& badge = UiBuilder::Node(o, "Badge", {0, wheelRadius * 0.66f}, {170, 170});
  // The two face colours alternate. As the number of segments is even, the last one (7, second
  // colour) also differs from the first (0, first colour) where the circle closes.
  UiBuilder::AddImage(badge, UiBuilder::Icon(glyphs[static_cast<std::size_t>(gift._item)], S::text),
                      faces[k % faces.size()])
      .raycastTarget = false;
  gift.counter = &S::Label(o, "Count", Caption::Raw(""), {0, wheelRadius * 0.36f}, {140, 70}, 56, S::gold);
}

// A divider on the boundary after segment `k`.
void AddDivider(SceneObject& wheel, std::size_t k) {
  // The holder is centred on the wheel and turned half a segment further than segment k, to -22.5
  // degrees for k = 0. The line inside is shifted up by half its length, so it runs from the
  // centre to the edge instead of across the whole wheel.
  SceneObject& o = UiBuilder::Node(wheel, "Divider" + std::to_string(k), {0, 0}, {6, 2 * wheelRadius});
  o.transform().localEulerAngles({0, 0, -segmentAngle * (float(k) + 0.5f)});
  SceneObject& half = UiBuilder::Node(o, "Line", {0, wheelRadius / 2}, {6, wheelRadius});
  UiBuilder::AddImage(half, UiBuilder::ShapePicture(DrawShape::Rect), S::panelEdge).raycastTarget = false;
}

// Returns a function that builds the flying gift under whatever parent it is given. The item is
// captured by value because the function is kept and called after this one has returned.
Template GiftLook(Item item) {
  return [item](SceneObject& parent) -> SceneObject& {
    SceneObject& o = UiBuilder::Node(parent, "Gift", {0, 0}, {200, 200});
    SceneLayers::Put(o, SceneLayers::flyingGift);
    // The glow stays where the gift set off, so the eye follows the gift from the wheel.
    SceneObject& glow = UiBuilder::Node(o, "Glow", {0, 0}, {360, 360});
    UiBuilder::AddImage(glow, UiBuilder::ShapePicture(DrawShape::Circle), S::gold.WithAlpha(0.3f)).raycastTarget =
        false;
    glow.AddComponent<LockPosition>();
    SceneObject& face = UiBuilder::Fill(o, "Face");
    UiBuilder::AddImage(face, UiBuilder::Icon(glyphs[static_cast<std::size_t>(item)], S::background), S::gold)
        .raycastTarget = false;
    return o;
  };
}

}  // namespace

SpinController& SpinScene::Build(SceneObject& panels, UIController& ui, const Targets& targets) {
  // The card is hidden before its contents and components are added, and nothing here shows it.
  SceneObject& card = S::Panel(panels, "Spin", {0, 0}, {960, 1380});
  card.SetActive(false);
  S::Label(card, "Title", "spin.title", {0, 600}, {660, 110}, 72, S::gold);  // clear of the close button
  S::IconButton(card, "CloseButton", "\u2715", {400, 610}, 100, S::slate)
      .onClick.Add(&ui, &UIController::CloseSpinPopup);

  SceneObject& rays = UiBuilder::Node(card, "RaysBehind", wheelCentre, {0, 0});
  RaysPicture::Turning(rays, 2 * wheelRadius + 300, 12).color(S::gold.WithAlpha(0.5f));
  SceneObject& rim = UiBuilder::Node(card, "Rim", wheelCentre, {2 * wheelRadius + 30, 2 * wheelRadius + 30});
  UiBuilder::AddImage(rim, UiBuilder::ShapePicture(DrawShape::Circle), S::panelEdge).raycastTarget = false;
  SceneObject& wheel = UiBuilder::Node(card, "Wheel", wheelCentre, {2 * wheelRadius, 2 * wheelRadius});
  UiBuilder::AddImage(wheel, UiBuilder::ShapePicture(DrawShape::Circle), S::slate).raycastTarget = false;
  for (std::size_t k = 0; k < segments.size(); ++k) AddDivider(wheel, k);
  for (std::size_t k = 0; k < segments.size(); ++k) AddSegment(wheel, k);
  S::Decoration(card, "Arrow", "\u25BC", {0, wheelCentre.y + wheelRadius + 20}, {90, 90}, S::coral);
  // A child of the card, not of the wheel, so it stays put while the segments turn past. It lies
  // 0.8 * 380 = 304 units above the wheel's centre, inside the top wedge, whereas the visible
  // arrow sits out at the rim.
  SceneObject& pick = UiBuilder::Node(card, "ArrowPoint", {0, wheelCentre.y + wheelRadius * 0.8f}, {2, 2});

  SpinController& wheelControl = card.AddComponent<SpinController>();
  Button& spinButton = S::TextButton(card, "RunSpinButton", "spin.spin", {-200, -470}, {340, 150}, S::coral);
  spinButton.onClick.Add(&wheelControl, &SpinController::Spin);
  Button& watch = S::TextButton(card, "WatchButton", "spin.watch", {200, -470}, {340, 150}, S::teal);
  watch.onClick.Add(&wheelControl, &SpinController::PlayVideo);
  // What the segment under the arrow gives, as the wheel turns and where it stops.
  wheelControl.giftText = &S::Label(card, "GiftText", Caption::Raw(""), {0, -340}, {760, 70}, 52, S::gold);
  Text& counter = S::Label(card, "SpinNumber", Caption::Raw("x 1"), {0, -600}, {300, 90}, 60, S::text);

  SceneObject& lock = UiBuilder::Fill(card, "LockImage");
  // Covers the whole card. Unlike the wheel's pictures, its raycastTarget is not switched off.
  UiBuilder::AddImage(lock, UiBuilder::ShapePicture(DrawShape::RoundedRect, 52), Color::Hex(0x070b16, 0.3f));
  lock.SetActive(false);

  UITweenScale& grow = card.AddComponent<UITweenScale>();
  grow.from = {0.2f, 0.2f, 1};
  grow.to = {1, 1, 1};
  grow.duration = 0.25f;

  wheelControl.IngameUI = targets.inGameUI;
  wheelControl.buttonsCanvas = targets.buttonsCanvas;
  wheelControl.coin = targets.coin;
  wheelControl.hammer = targets.hammer;
  wheelControl.undo = targets.undo;
  wheelControl.bin = targets.bin;
  // Spins won go to the popup's own counter, so this destination does not come from the targets
  // passed in.
  wheelControl.spin = &counter.gameObject();
  wheelControl.wheel = &wheel;
  wheelControl.segmentAngle = segmentAngle;
  wheelControl.btnSpin = &spinButton;
  wheelControl.btnWatch = &watch;
  wheelControl.arrow = &pick.transform();
  wheelControl.spinNumerText = &counter;
  wheelControl.lockImage = &lock;
  // Casting the index to Item relies on the enum running from 0 to itemCount - 1 without gaps.
  for (std::size_t k = 0; k < itemCount; ++k) wheelControl.giftTemplates[k] = GiftLook(static_cast<Item>(k));
  const SoundLibrary& sounds = SoundLibrary::Shared();
  wheelControl.spin_win = sounds.Find("spinWin");
  wheelControl.spin_open = sounds.Find("spinTurn");

  ui.spin = &card;
  ui.spinTweenScale = &grow;
  return wheelControl;
}

}  // namespace Zellory
