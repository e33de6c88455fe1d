/*
 * Runs colour, alpha, position, rotation and sprite tweens on small scene objects and compares the
 * image, text, button group or transform they drive with expected values. A test adds the tween
 * component, starts it, and then lets time pass through the fixture's RunFor or Frame before it
 * looks. No test sets a duration: checks after 0.5 expect about half the way, and checks after 1.1
 * expect the end state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TweenFixture.h"
#include "platform/core/Transform.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tween/AnimationCurve.h"
#include "tween/UITweenColor.h"
#include "tween/UITweenGroupAlpha.h"
#include "tween/UITweenPosition.h"
#include "tween/UITweenRectPosition.h"
#include "tween/UITweenRotation.h"
#include "tween/UITweenSprite.h"

namespace Zellory {
namespace {

using engine::Color;
using engine::Vec3;

class TweenKindsTest : public TweenFixture {};

TEST_F(TweenKindsTest, ColorFadesTheObjectAndItsActiveChildren) {
  engine::SceneObject& panel = Make("panel");
  auto& image = panel.AddComponent<engine::Image>();
  auto& label = Make("label", &panel).AddComponent<engine::Text>();
  engine::SceneObject& hidden = Make("hidden", &panel);
  auto& hiddenImage = hidden.AddComponent<engine::Image>();
  hiddenImage.color(Color(1, 0, 0, 1));
  // The hidden child is switched off before the tween is added and played, so it has to keep its
  // red while the panel and the active label fade to white with alpha 0.
  hidden.SetActive(false);
  auto& tween = panel.AddComponent<UITweenColor>();

  tween.PlayForward();
  RunFor(0.5);
  EXPECT_NEAR(image.color().a, 0.5f, 0.02f);
  EXPECT_EQ(label.color(), image.color());
  RunFor(0.6);
  EXPECT_EQ(image.color(), Color(1, 1, 1, 0));
  EXPECT_EQ(label.color(), Color(1, 1, 1, 0));
  EXPECT_EQ(hiddenImage.color(), Color(1, 0, 0, 1));
}

class GroupAlphaTest : public TweenKindsTest {
 protected:
  void SetUp() override {
    TweenKindsTest::SetUp();
    panel = &Make("panel");
    group = &panel->AddComponent<engine::ButtonGroup>();
    group->alpha = 0;
    tween = &panel->AddComponent<UITweenGroupAlpha>();
  }
  engine::SceneObject* panel = nullptr;
  engine::ButtonGroup* group = nullptr;
  UITweenGroupAlpha* tween = nullptr;
};

TEST_F(GroupAlphaTest, FadeInOfHiddenPanelShowsItAndAllowsClicksOnlyAtTheEnd) {
  panel->SetActive(false);
  tween->PlayForward();
  EXPECT_TRUE(panel->activeSelf());
  // Clicks are refused as soon as the fade starts. The group accepts them again only once alpha
  // has reached 1; halfway through, the tween still reports false.
  EXPECT_FALSE(group->interactable);
  RunFor(0.5);
  EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
  EXPECT_FALSE(tween->interactable());
  RunFor(0.6);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable);
}

TEST_F(GroupAlphaTest, FadeOutSwitchesThePanelOffOnlyWithDisableOnHide) {
  for (const bool disableOnHide : {true, false}) {
    // Both passes use the same panel, and the first one leaves it inactive and faded out, so
    // activity, alpha and interactable are set back before each fade.
    panel->SetActive(true);
    group->alpha = 1;
    group->interactable = true;
    tween->disableOnHide = disableOnHide;
    tween->PlayReverse();
    EXPECT_FALSE(group->interactable);
    RunFor(1.1);
    EXPECT_EQ(panel->activeSelf(), !disableOnHide);
    EXPECT_FALSE(group->interactable);
    EXPECT_FLOAT_EQ(group->alpha, tween->from);
  }
}

TEST_F(TweenKindsTest, GroupAlphaWithoutGroupSwitchesItselfOff) {
  auto& tween = Make("bare").AddComponent<UITweenGroupAlpha>();
  // Without a ButtonGroup on its object the component is already disabled when AddComponent
  // returns, before anything is played.
  EXPECT_FALSE(tween.enabled());
  tween.PlayForward();  // nothing to fade; must not fail
  RunFor(1.1);
  EXPECT_FALSE(tween.interactable());
}

TEST_F(TweenKindsTest, RectPositionOvershootsWhereWorldPositionStopsAtItsEnd) {
  auto& rect = Make("rect").AddComponent<UITweenRectPosition>();
  auto& world = Make("world").AddComponent<UITweenPosition>();
  float rectMax = 0, worldMax = 0;
  for (UITweenPositionBase* tween :
       {static_cast<UITweenPositionBase*>(&rect), static_cast<UITweenPositionBase*>(&world)}) {
    tween->local = false;
    tween->to = {100, 0, 0};
    tween->curve = AnimationCurve::EaseOutBack(0.2f);
    tween->PlayForward();
  }
  // The peak comes before the end, so positions are sampled after every frame. With a target of
  // 100 the curve carries the rect past 115, while the world position must never exceed 100.
  for (int k = 0; k < 70; ++k) {
    Frame();
    rectMax = std::max(rectMax, rect.transform().anchoredPosition().x);
    worldMax = std::max(worldMax, world.transform().position().x);
  }
  EXPECT_GT(rectMax, 115);
  EXPECT_FLOAT_EQ(worldMax, 100);
  EXPECT_FLOAT_EQ(rect.transform().anchoredPosition().x, 100);
  EXPECT_FLOAT_EQ(world.transform().position().x, 100);
}

TEST_F(TweenKindsTest, LocalPositionStartsFromWhereTheObjectIsAtEachPlay) {
  // The target acts as an offset from the start: (5, 0, 0) plus (0, 10, 0) ends at (5, 10, 0), a
  // second play at (5, 20, 0), and after a move to (-50, 0, 0) the third at (-50, 10, 0). The flag
  // must make no difference here.
  for (const bool reset : {false, true}) {
    auto& tween = Make("label").AddComponent<UITweenPosition>();
    tween.resetStartPositionOnPlay = reset;
    tween.to = {0, 10, 0};
    tween.transform().position({5, 0, 0});
    tween.PlayForward();
    RunFor(1.1);
    EXPECT_EQ(tween.transform().position(), (Vec3{5, 10, 0}));
    tween.PlayForward();
    RunFor(1.1);
    EXPECT_EQ(tween.transform().position(), (Vec3{5, 20, 0}));
    tween.transform().position({-50, 0, 0});
    tween.PlayForward();
    RunFor(1.1);
    EXPECT_EQ(tween.transform().position(), (Vec3{-50, 10, 0}));
  }
}

TEST_F(TweenKindsTest, RotationTurnsChildrenAroundTheHolderWhileTheyStayUpright) {
  engine::SceneObject& holder = Make("holder");
  holder.transform().position({200, 100, 0});
  engine::SceneObject& a = Make("a", &holder);
  engine::SceneObject& b = Make("b", &holder);
  a.transform().localPosition({10, 0, 0});
  b.transform().localPosition({0, 10, 0});
  auto& tween = holder.AddComponent<UITweenRotation>();
  tween.to = {0, 0, -60};

  tween.PlayForward();
  for (int k = 0; k < 70; ++k) {
    Frame();
    const float angle = holder.transform().eulerAngles().z;
    const float rad = angle * 3.14159265f / 180;
    // Only the offsets of the children turn, not their own world angle. The expected place is the
    // local offset rotated by the holder's angle plus (200, 100): at -60 degrees a's (10, 0) gives
    // x = 200 + 10 * 0.5 = 205.
    for (engine::SceneObject* child : {&a, &b}) {
      EXPECT_NEAR(child->transform().eulerAngles().z, 0, 1e-4f);
      const Vec3 local = child->transform().localPosition();
      const Vec3 world = child->transform().position();
      EXPECT_NEAR(world.x, 200 + local.x * std::cos(rad) - local.y * std::sin(rad), 1e-3f);
      EXPECT_NEAR(world.y, 100 + local.x * std::sin(rad) + local.y * std::cos(rad), 1e-3f);
    }
  }
  EXPECT_FLOAT_EQ(holder.transform().eulerAngles().z, -60);
  EXPECT_NEAR(a.transform().position().x, 205, 1e-3f);
  EXPECT_NEAR(a.transform().position().y, 100 - 8.66025f, 1e-3f);
}

TEST_F(TweenKindsTest, SpriteShowsTheFrameOfTheProgressInEitherDirection) {
  struct Case {
    float progress;
    bool forward;
    int frame;
  };
  // With five frames the expected index is progress * 4 rounded down and kept within 0 to 4: 0.99
  // gives 3.96 and so 3, while 1.7 stays at 4. Playing in reverse does not mirror the index.
  const Case cases[] = {
      {0, true, 0},    {0.5f, true, 2},  {0.99f, true, 3}, {1, true, 4},
      {1.7f, true, 4}, {-0.3f, true, 0}, {0, false, 0},    {1, false, 4},
  };
  engine::SceneObject& object = Make("flipbook");
  auto& image = object.AddComponent<engine::Image>();
  auto& tween = object.AddComponent<UITweenSprite>();
  for (int k = 0; k < 5; ++k) tween.sprites.push_back(engine::Picture{.texture = k});
  for (const Case& c : cases) {
    // A curve with a single key has the same value at any time. The check follows Play with no
    // Frame between them, so Play itself has to show the picture.
    tween.curve = AnimationCurve{{0, c.progress, 0, 0}};
    tween.Play(c.forward);
    EXPECT_EQ(image.sprite().texture, c.frame) << "progress " << c.progress << " forward " << c.forward;
    tween.Stop();
  }
}

TEST_F(TweenKindsTest, SpriteWithoutFramesOrTargetDoesNothing) {
  auto& tween = Make("empty").AddComponent<UITweenSprite>();
  tween.PlayForward();
  RunFor(1.1);
  auto& image = Make("image").AddComponent<engine::Image>();
  image.sprite(engine::Picture{.texture = 9});
  auto& framesLess = image.gameObject().AddComponent<UITweenSprite>();
  framesLess.PlayForward();
  RunFor(1.1);
  EXPECT_EQ(image.sprite().texture, 9);
}

}  // namespace
}  // namespace Zellory
