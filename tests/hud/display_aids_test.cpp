/*
 * Covers small display components: holding a world position, placing a canvas in a sorting layer,
 * restyling label shadows and rotating a texture. The tests build objects in the current scene,
 * run a frame so that the components act, and read back transforms, canvas order, material values
 * or log lines. Where the drawn result counts, CanvasRenderer fills a DrawList, whose items come
 * in drawing order.
 */
#include <string>

#include "HudFixture.h"
#include "hud/ComponentSetup.h"
#include "hud/LayerOrder.h"
#include "hud/LockPosition.h"
#include "hud/RotationMatrix.h"
#include "platform/core/Matrix4x4.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SortingLayers.h"

namespace Zellory {
namespace {

using DisplayAidsTest = HudFixture;

bool HasLine(engine::LogLevel level, const std::string& text) {
  for (const engine::LogLine& line : engine::Log::Recent())
    if (line.level == level && line.text == text) return true;
  return false;
}

TEST_F(DisplayAidsTest, ALockedObjectKeepsItsWorldPlaceWhileItsParentMoves) {
  engine::SceneObject& parent = engine::Scene::Current().CreateObject("Gift");
  parent.transform().position({1, 2, 0});
  engine::SceneObject& glow = engine::Scene::Current().CreateObject("Glow", &parent);
  glow.transform().localPosition({0.5f, 0, 0});
  glow.AddComponent<LockPosition>();
  // The first frame fixes the place to hold: the parent at (1, 2) plus the offset (0.5, 0) gives
  // (1.5, 2), which is expected after both moves.
  Frame();
  for (const engine::Vec3 to : {engine::Vec3{3, -1, 0}, engine::Vec3{-4, 5, 0}}) {
    parent.transform().position(to);
    Frame();
    EXPECT_EQ(glow.transform().position(), (engine::Vec3{1.5f, 2, 0}));
  }
}

TEST_F(DisplayAidsTest, LayerOrderPlacesTheCanvasAndWarnsWithoutOne) {
  // The order of this array is the drawing order, so Effects lies in front of Default. That puts
  // Gift last with an order of -3 against Front's 100.
  const std::string_view layers[] = {"Default", "Effects"};
  engine::SortingLayers::Define(layers);
  engine::Canvas& front = engine::Canvas::Create("Front", 100);
  engine::Canvas& gift = engine::Canvas::Create("Gift", 0);
  LayerOrder& order = gift.gameObject().AddComponent<LayerOrder>();
  order.sortingLayerName = "Effects";
  order.sortingOrder = -3;
  engine::SceneObject& bare = engine::Scene::Current().CreateObject("Bare");
  // This object has no canvas to place, so its component can only leave the warning checked below.
  bare.AddComponent<LayerOrder>().sortingOrder = 7;
  Frame();
  EXPECT_EQ(gift.sortingLayerName, "Effects");
  EXPECT_EQ(gift.sortingOrder, -3);
  const auto& ordered = engine::Canvas::Ordered();
  ASSERT_EQ(ordered.size(), 2u);
  EXPECT_EQ(ordered[0], &front) << "a later layer draws in front whatever the order";
  EXPECT_EQ(ordered[1], &gift);
  EXPECT_TRUE(HasLine(engine::LogLevel::Warning, "No renderer on Bare"));
}

// A canvas inside another draws where it stands, in its own sorting place.
TEST_F(DisplayAidsTest, ANestedCanvasDrawsAtItsPlaceAfterTheCanvasesBelowIt) {
  engine::Canvas& screen = engine::Canvas::Create("Screen", 0);
  engine::Canvas& popup = engine::Canvas::Create("Popup", 10);
  engine::SceneObject& holder = engine::Scene::Current().CreateObject("Holder", &screen.gameObject());
  holder.transform().localPosition({200, 100, 0});
  holder.transform().sizeDelta({50, 50});
  engine::Canvas& burst = holder.AddComponent<engine::Canvas>();
  // An order of 20 lifts the nested canvas above the popup's 10, so the boxes are drawn as screen,
  // popup, burst and the burst box is item 2.
  burst.sortingOrder = 20;
  for (engine::SceneObject* o : {&screen.gameObject(), &holder, &popup.gameObject()}) {
    engine::SceneObject& box = engine::Scene::Current().CreateObject("Box", o);
    box.transform().sizeDelta({10, 10});
    box.AddComponent<engine::Image>().color(engine::Color::White());
  }
  Frame();
  EXPECT_EQ(holder.transform().sizeDelta(), (engine::Vec2{50, 50})) << "a nested canvas keeps its rectangle";
  engine::DrawList list;
  engine::CanvasRenderer::Build(list);
  ASSERT_EQ(list.size(), 3u);
  // The same local point goes through both transforms, so whatever they share cancels out and the
  // difference is the holder's offset of (200, 100).
  const engine::Vec2 screenBox = list.items()[0].xf.Apply({5, 5});
  const engine::Vec2 burstBox = list.items()[2].xf.Apply({5, 5});
  EXPECT_NEAR(burstBox.x - screenBox.x, 200, 1e-3);
  EXPECT_NEAR(burstBox.y - screenBox.y, 100, 1e-3);
}

TEST_F(DisplayAidsTest, AddShadowsToTextRestylesEveryLabelBelowInactiveOnesToo) {
  engine::SceneObject& root = Label("Title");
  root.AddComponent<engine::Shadow>();
  engine::SceneObject& hidden = engine::Scene::Current().CreateObject("Hidden", &root);
  hidden.AddComponent<engine::Text>();
  hidden.AddComponent<engine::Shadow>();
  hidden.SetActive(false);
  // This label has no shadow of its own and sits under an inactive parent, so it tests both the
  // search and the rule that no shadow is added.
  engine::SceneObject& plain = engine::Scene::Current().CreateObject("Plain", &hidden);
  plain.AddComponent<engine::Text>();
  ComponentSetup& setup = root.AddComponent<ComponentSetup>();
  setup.shadowColor = {0.1f, 0.2f, 0.3f, 0.6f};
  setup.shadowDistance = {2, -6};
  // The result counts labels and not shadows: Title, Hidden and Plain make three, though only two
  // of them carry a shadow to restyle.
  EXPECT_EQ(setup.AddShadowsToText(), 3);
  for (engine::SceneObject* o : {&root, &hidden}) {
    const engine::Shadow& s = *o->GetComponent<engine::Shadow>();
    EXPECT_EQ(s.effectColor, setup.shadowColor) << o->name();
    EXPECT_EQ(s.effectDistance, setup.shadowDistance) << o->name();
  }
  EXPECT_EQ(plain.GetComponent<engine::Shadow>(), nullptr) << "a label without a shadow gets none";
  EXPECT_TRUE(HasLine(engine::LogLevel::Info, "3"));
  // The renderer draws the shadow with that colour and displacement.
  engine::Canvas& canvas = engine::Canvas::Create("Canvas", 0);
  root.SetParent(&canvas.gameObject(), false);
  Frame();
  engine::DrawList list;
  engine::CanvasRenderer::Build(list);
  // Only the root label is drawn, since the other two lie in the inactive branch.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.items()[0].shadowColor, setup.shadowColor);
  EXPECT_EQ(list.items()[0].shadowOffset, setup.shadowDistance);
}

TEST_F(DisplayAidsTest, RotationMatrixTurnsTheTextureAboutItsPivot) {
  engine::SceneObject& rays = engine::Scene::Current().CreateObject("Rays");
  engine::Image& image = rays.AddComponent<engine::Image>();
  RotationMatrix& turn = rays.AddComponent<RotationMatrix>();
  turn.texPivot = {0.25f, 0.5f};
  turn.time = 4.5f;  // x 20 = 90 degrees
  turn.rotationSpeed = 20;
  Frame();
  const engine::Matrix4x4* m = image.material().GetMatrix("_Rotation");
  ASSERT_NE(m, nullptr);
  const auto at = [&](engine::Vec2 p) { return m->MultiplyPoint({p.x, p.y, 0}).xy(); };
  // The second point lies one unit to the right of the pivot. Turned by 90 degrees it comes to lie
  // one unit above, at (0.25, 1.5), while the pivot maps to itself.
  const engine::Vec2 pivot = at({0.25f, 0.5f}), right = at({1.25f, 0.5f});
  EXPECT_NEAR(pivot.x, 0.25f, 1e-5);
  EXPECT_NEAR(pivot.y, 0.5f, 1e-5);
  EXPECT_NEAR(right.x, 0.25f, 1e-5) << "a quarter turn anticlockwise";
  EXPECT_NEAR(right.y, 1.5f, 1e-5);
  // The angle is time multiplied by speed, so zero time means no turn although the speed is still
  // 20, and the shifts to and from the pivot cancel out.
  turn.time = 0;
  Frame();
  EXPECT_EQ(*image.material().GetMatrix("_Rotation"), engine::Matrix4x4::Identity()) << "time stands still";
}

}  // namespace
}  // namespace Zellory
