/*
 * Supplies the recipes from which the board's pieces are made: cell, tile, dust, explosion, hammer
 * blow and hammer marker. Each public function returns a callable that builds one fresh subtree
 * under the parent it is given and returns its root; calling the function itself creates no scene
 * object. Inside a recipe, pictures and child nodes come first and the behaviour components after
 * them, since those are wired by pointer to the finished parts. Small helpers supply the shared
 * hexagon face, touch-transparent pictures, particle bursts and tween curves.
 */
#include "scene/BoardTemplates.h"

#include "actions/HammerController.h"
#include "board/ButtonController.h"
#include "board/CellExplosionAnimation.h"
#include "board/CellMergeAnimation.h"
#include "board/HexagonController.h"
#include "hud/TopCellShine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/HitArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "scene/BoardLook.h"
#include "scene/BoardSounds.h"
#include "scene/SceneLayers.h"
#include "scene/UiBuilder.h"
#include "tween/UITweenColor.h"
#include "tween/UITweenRectPosition.h"
#include "tween/UITweenScale.h"

namespace Zellory {

using namespace engine;

namespace {

// The colour is carried by the picture's own tint, so swapping the picture on a cell changes its
// colour as well.
Picture Face(Color tint) {
  Picture p = UiBuilder::ShapePicture(DrawShape::Hexagon);
  p.tint = tint;
  return p;
}

// Raycasts are switched off so that a picture lying over a cell or tile does not take the touch
// meant for the button beneath it.
Image& Decoration(SceneObject& parent, std::string name, Vec2 position, Vec2 size, DrawShape shape, Color color,
                  float rotation = 0, float corner = 0) {
  SceneObject& o = UiBuilder::Node(parent, std::move(name), position, size);
  o.transform().localEulerAngles({0, 0, rotation});
  Image& image = UiBuilder::AddImage(o, UiBuilder::ShapePicture(shape, corner), color);
  image.raycastTarget = false;
  return image;
}

// The burst gets its own child node on the board's particle layer. The effect is returned so that
// a caller can adjust it further, as Smash does with the gravity.
ParticleEffect& Particles(SceneObject& parent, int count, float lifetime, float speed, float size, Color color) {
  SceneObject& o = UiBuilder::Node(parent, "Particles", {0, 0}, {0, 0});
  SceneLayers::Put(o, SceneLayers::boardParticles);
  ParticleEffect& p = o.AddComponent<ParticleEffect>();
  p.count = count;
  p.lifetime = lifetime;
  p.speed = speed;
  p.size = size;
  p.startColor = color;
  return p;
}

// Rises from 0 to 1 and back, for a pulse played once.
AnimationCurve Pulse() { return AnimationCurve({{0, 0, 0, 6}, {0.4f, 1, 0, 0}, {1, 0, -2, 0}}); }

// Swings to both sides and settles, for a shake played once.
AnimationCurve Shake() {
  return AnimationCurve(
      {{0, 0.5f, 0, 0}, {0.2f, 1, 0, 0}, {0.4f, 0, 0, 0}, {0.6f, 0.9f, 0, 0}, {0.8f, 0.2f, 0, 0}, {1, 0.5f, 0, 0}});
}

// The flash of a flying cell. At rest it points up and to the left (120 degrees), the direction that
// its turn toward the parent starts from; the trail streams the other way.
SceneObject& Flash(SceneObject& cell) {
  SceneObject& fx = UiBuilder::Node(cell, "FX", {0, 0}, {0, 0});
  const Vec2 ahead{-26, 45};  // 52 units toward 120 degrees
  Decoration(fx, "Streak", ahead, {78, 22}, DrawShape::RoundedRect, BoardLook::flash, 120, 11);
  // 1.7 times the 52-unit offset puts the spark about 88 units out, beyond the streak's centre;
  // the trail's factor of -0.85 puts it about 44 units behind the cell's centre on the same line.
  Decoration(fx, "Spark", ahead * 1.7f, {26, 26}, DrawShape::Circle, BoardLook::flash);
  // Cell finds this node again by the name "Trail", so the two strings must match.
  SceneObject& trail = UiBuilder::Node(fx, "Trail", ahead * -0.85f, {90, 30});
  trail.transform().localEulerAngles({0, 0, 120});
  Image& streak =
      UiBuilder::AddImage(trail, UiBuilder::ShapePicture(DrawShape::RoundedRect, 15), Color(1, 1, 1, 0.55f));
  streak.raycastTarget = false;
  return fx;
}

}  // namespace

// Builds one hexagon with everything it may show in its life: glow, number, prize rim and star,
// flight flash and sparks. The glow, the shine and the sparks start inactive. HexagonController,
// TopCellShine and CellMergeAnimation receive pointers into this subtree, so a part removed here
// has to be unlinked there too.
Template BoardTemplates::Cell(const std::vector<int>& values, const BoardSounds& sounds) {
  // Only the address is captured, so the vector must outlive the template and every cell made from
  // it. The sounds are captured by value and may come from a temporary.
  const std::vector<int>* table = &values;
  return [table, sounds](SceneObject& parent) -> SceneObject& {
    SceneObject& cell = UiBuilder::Node(parent, "Cell", {0, 0}, BoardLook::cellSize);
    Image& face = UiBuilder::AddImage(cell, Face(BoardLook::faces[0]));
    Button& button = UiBuilder::AddButton(cell);
    button.targetGraphic = &face;
    // White as a tint leaves the face colour as it is, so a cell whose button is disabled does not
    // look dimmed.
    button.disabledColor = Color::White();
    button.pressedColor = {0.9f, 0.9f, 0.9f, 1};

    SceneObject& glow = UiBuilder::Node(cell, "Smooth", {0, 0}, {0, 0});
    Decoration(glow, "Glow", {0, 0}, {150, 150}, DrawShape::Circle, Color(1, 1, 1, 0.35f));
    Decoration(glow, "Core", {0, 0}, {110, 110}, DrawShape::Circle, Color(1, 1, 1, 0.45f));
    glow.SetActive(false);
    Image& pattern = Decoration(cell, "Pattern", {0, 0}, BoardLook::cellSize * 0.78f, DrawShape::HexagonRing,
                                BoardLook::pattern, 0, 4);
    SceneObject& labelObject = UiBuilder::Fill(cell, "Label");
    Text& label = UiBuilder::AddText(labelObject, Caption::Raw("2"), BoardLook::labelSize, BoardLook::label, true);
    Shadow& shadow = labelObject.AddComponent<Shadow>();
    shadow.effectColor = BoardLook::labelShadow;
    shadow.effectDistance = BoardLook::labelShadowDistance;
    SceneObject& shine = UiBuilder::Node(cell, "Shine", {0, 0}, BoardLook::cellSize);
    Decoration(shine, "Rim", {0, 0}, BoardLook::cellSize, DrawShape::HexagonRing, BoardLook::prizeRim, 0, 6);
    SceneObject& star = UiBuilder::Node(shine, "Star", {0, 35}, {32, 32});
    UiBuilder::AddImage(star, UiBuilder::Icon("\u2605", BoardLook::topLabel, DrawShape::Rect, false)).raycastTarget =
        false;
    shine.SetActive(false);
    SceneObject& fx = Flash(cell);
    ParticleEffect& sparks = Particles(cell, 12, 0.35f, 140, 14, Color::White());
    sparks.gameObject().SetActive(false);

    HexagonController& hex = cell.AddComponent<HexagonController>();
    hex.values = table;
    // Pictures and colours are pushed in step, so one index finds the matching pair in both lists.
    // The text colours are a separate, shorter list: the ordinary dark digits and the one for the
    // top value.
    for (const Color c : BoardLook::faces) {
      hex.items.push_back(Face(c));
      hex.colors.push_back(c);
    }
    hex.textColors = {BoardLook::label, BoardLook::topLabel};
    hex.cellImage = &face;
    hex.cellText = &label;
    hex.button = &button;
    hex.onAppearSfx = sounds.appear;
    hex.onConnectionSfx = sounds.merge;
    hex.onClickSfx = sounds.click;
    TopCellShine& prize = cell.AddComponent<TopCellShine>();
    prize.cell = &hex;
    prize.shine = &shine;

    // The cell carries two scale tweens, one for appearing and one for a click. A lookup by type
    // could not tell them apart, so the controller gets a pointer to each.
    UITweenScale& spawn = cell.AddComponent<UITweenScale>();
    spawn.from = {0, 0, 0};
    spawn.to = Vec3::One();
    spawn.duration = BoardLook::spawnTime;
    spawn.curve = AnimationCurve::EaseOutBack(0.12f, 0.7f);
    hex.onSpawnTweenScale = &spawn;
    UITweenScale& click = cell.AddComponent<UITweenScale>();
    click.from = Vec3::One();
    click.to = {1.12f, 1.12f, 1};
    click.duration = BoardLook::clickTime;
    // The pulse curve ends where it began, so the cell goes from 1 to 1.12 and back to 1. The peak
    // falls at 0.4 of the 0.16 seconds, after about 0.064 seconds.
    click.curve = Pulse();
    hex.onClickTweenScale = &click;

    // Just the pace of the flight is fixed here; its two end points are not part of the template.
    UITweenRectPosition& flight = cell.AddComponent<UITweenRectPosition>();
    flight.local = false;
    flight.duration = BoardLook::flightTime;
    flight.curve = AnimationCurve::EaseInOut();
    CellMergeAnimation& merge = cell.AddComponent<CellMergeAnimation>();
    merge.text = &label;
    merge.main = &face;
    merge.pattern = &pattern;
    merge.FX = &fx;
    merge.smooth = &glow;
    merge.trail = fx.Find("Trail");
    merge.particles = &sparks;
    return cell;
  };
}

// The tile's touch shape is a hexagon of its own and not the picture's rectangle, because the
// rectangles of neighbouring rows overlap: tiles are 108 high and rows 84 apart.
Template BoardTemplates::Tile() {
  return [](SceneObject& parent) -> SceneObject& {
    SceneObject& tile = UiBuilder::Node(parent, "Tile", {0, 0}, BoardLook::tileSize);
    Image& face = UiBuilder::AddImage(tile, Face(BoardLook::tile));
    Decoration(tile, "Edge", {0, 0}, BoardLook::tileSize, DrawShape::HexagonRing, BoardLook::tileEdge, 0, 3);
    HitArea& hit = tile.AddComponent<HitArea>();
    // Taken as a circumradius, 52 gives a hexagon about 90 units wide (52 times the square root of
    // 3); with columns 96 apart, some 6 units stay free between neighbours.
    hit.SetHexagon(BoardLook::tileHitRadius);
    Button& button = UiBuilder::AddButton(tile);
    button.targetGraphic = &face;
    // With white for both states, the tile changes its look neither when pressed nor when
    // disabled.
    button.disabledColor = Color::White();
    button.pressedColor = Color::White();
    ButtonController& controller = tile.AddComponent<ButtonController>();
    controller.hitArea = &hit;
    controller.button = &button;
    return tile;
  };
}

// Unlike the bursts made by Particles, the effect sits on the root itself, so the returned object
// is the one that carries the ParticleEffect.
Template BoardTemplates::Dust() {
  return [](SceneObject& parent) -> SceneObject& {
    SceneObject& dust = UiBuilder::Node(parent, "Dust", {0, 0}, {0, 0});
    SceneLayers::Put(dust, SceneLayers::boardParticles);
    ParticleEffect& puff = dust.AddComponent<ParticleEffect>();
    puff.count = 14;
    puff.lifetime = 0.4f;
    puff.speed = 150;
    puff.size = 18;
    puff.gravity = -60;  // drifts up
    puff.startColor = BoardLook::dust;
    return dust;
  };
}

// One recipe in two strengths; the flag is captured and picks size, particle numbers and the swing
// of the shake. The big ring measures 204 by 229.5 units, the simple one 132 by 148.5.
Template BoardTemplates::Explosion(bool big) {
  return [big](SceneObject& parent) -> SceneObject& {
    const float size = big ? 170 : 110;
    SceneObject& root = UiBuilder::Node(parent, big ? "Explosion" : "ExplosionSimple", {0, 0}, {size, size});
    root.SetActive(false);  // placed first, then shown
    SceneObject& fx = UiBuilder::Node(root, "FX", {0, 0}, {size, size});
    Decoration(fx, "Flash", {0, 0}, {size, size}, DrawShape::Circle, BoardLook::blast.WithAlpha(0.8f));
    Decoration(fx, "Ring", {0, 0}, {size * 1.2f, size * 1.35f}, DrawShape::HexagonRing, BoardLook::blast, 0, 6);
    // The burst hangs from the root beside FX, not inside it, so hiding or scaling FX leaves the
    // particles alone.
    ParticleEffect& burst =
        Particles(root, big ? 28 : 12, big ? 0.7f : 0.5f, big ? 460 : 260, big ? 20 : 14, BoardLook::blast);
    UITweenRectPosition& shake = root.AddComponent<UITweenRectPosition>();
    shake.local = true;
    // The shake curve starts and ends at 0.5, halfway between these mirrored ends, which is zero
    // offset. For the big blast, 1 means 9 units right and 0 means 9 units left, so the ends must
    // stay mirrored for the shake to finish at rest.
    shake.from = {big ? -9.f : -5.f, -3, 0};
    shake.to = {big ? 9.f : 5.f, 3, 0};
    shake.duration = BoardLook::shakeTime;
    shake.curve = Shake();
    // The shake starts on activation, which is why the root has to be inactive while it is still
    // being built and placed.
    shake.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
    CellExplosionAnimation& blast = root.AddComponent<CellExplosionAnimation>();
    blast.particles = &burst;
    blast.trembling = &shake;
    blast.FX = &fx;
    return root;
  };
}

// The hammer's blow: a bright burst of splinters and a slower puff, over the cells around.
Template BoardTemplates::Smash() {
  return [](SceneObject& parent) -> SceneObject& {
    // The root stays active, so unlike an explosion this effect needs no separate activation. Its
    // longest particles live 0.75 seconds, just under the 0.8 that HammerMarker sets as
    // smashSeconds; raise both together.
    SceneObject& root = UiBuilder::Node(parent, "Smash", {0, 0}, {0, 0});
    Particles(root, 30, 0.55f, 560, 22, BoardLook::blast);
    ParticleEffect& puff = Particles(root, 18, 0.75f, 220, 34, BoardLook::dust);
    puff.gravity = -120;  // drifts up
    return root;
  };
}

// The marker is a ring over one cell that pulses in colour and, when clicked, calls ClearCell on
// its own HammerController.
Template BoardTemplates::HammerMarker() {
  return [](SceneObject& parent) -> SceneObject& {
    SceneObject& marker = UiBuilder::Node(parent, "Hammer", {0, 0}, BoardLook::cellSize);
    Image& ring = UiBuilder::AddImage(marker, UiBuilder::ShapePicture(DrawShape::HexagonRing, 9), BoardLook::marker);
    Button& button = UiBuilder::AddButton(marker);
    button.targetGraphic = &ring;
    UITweenColor& pulse = marker.AddComponent<UITweenColor>();
    pulse.from = BoardLook::marker;
    pulse.to = Color::White();
    pulse.duration = 0.5f;
    // The ring goes from dark to white and back within one run, with white reached after 0.2 of
    // the 0.5 seconds.
    pulse.curve = Pulse();
    HammerController& hammer = marker.AddComponent<HammerController>();
    hammer.onTweenColor = &pulse;
    // Stores the recipe only; no splinters exist until the controller calls it with a parent.
    hammer.smash = Smash();
    hammer.smashSeconds = 0.8f;
    button.onClick.Add(&hammer, &HammerController::ClearCell);
    return marker;
  };
}

}  // namespace Zellory
