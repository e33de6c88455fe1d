/*
 * Plays tweens through engine frames and compares the value shown with the curve at the game time
 * passed. Most tests use Mover, whose x runs from 0 to 100, so x reads as percent progress.
 * CountFinished adds to a counter in the fixture, which tests with several cases set back to 0
 * before each one. The expected times rest on a default pass of one second.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "tween/AnimationCurve.h"
#include "tween/UITweenPosition.h"
#include "tween/UITweenScale.h"

namespace Zellory {
namespace {

using PlayMode = UITweenBase::PlayMode;
using BeginPlay = UITweenBase::BeginPlay;
using OnDisableAction = UITweenBase::OnDisableAction;

// The cubic from 0 to 1 with flat tangents at both ends, which is what the default curve is
// expected to give: 0.15625 at t = 0.25.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsEnds) {
  const AnimationCurve ease;
  const AnimationCurve line = AnimationCurve::Linear();
  const AnimationCurve back = AnimationCurve::EaseOutBack(0.2f);
  // Keys with zero tangents make each segment a smooth step between its two values. Halfway from 1
  // to 0.5, at t = 0.75, that is 0.75; past the last key the value stays 0.5.
  const AnimationCurve steps{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.5f, 0, 0}};
  struct Case {
    const AnimationCurve& curve;
    float t, expected;
  };
  const Case cases[] = {
      {ease, 0.25f, SmoothStep(0.25f)},
      {ease, 0.5f, 0.5f},
      {ease, -1, 0},
      {ease, 3, 1},
      {line, 0.3f, 0.3f},
      {back, 0.7f, 1.2f},
      {back, 1, 1},
      {steps, 0.5f, 1},
      {steps, 0.75f, 0.75f},
      {steps, 9, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
}

// A world-position tween from x = 0 to x = 100: x shows the progress.
class TweenEngineTest : public TweenFixture {
 protected:
  // Leaves `from` at its default, which the tests take to be x = 0. The tween works on the world
  // position, the same one X reads.
  UITweenPosition& Mover(engine::SceneObject& object) {
    auto& tween = object.AddComponent<UITweenPosition>();
    tween.local = false;
    tween.to = {100, 0, 0};
    return tween;
  }
  UITweenPosition& Mover() { return Mover(Make("mover")); }
  static float X(const UITweenBase& tween) { return tween.transform().position().x; }
};

TEST_F(TweenEngineTest, DefaultPassEasesInAndOutAndFinishesOnceAfterPassingItsEnd) {
  UITweenPosition& tween = Mover();
  CountFinished(tween);
  const double start = Now();
  tween.PlayForward();
  EXPECT_TRUE(tween.isPlaying());
  EXPECT_FLOAT_EQ(X(tween), 0);
  int framesPast = 0;
  // Samples are compared with the curve up to one second, then 30 more frames are watched to see
  // that the callback comes once and x stays at 100.
  while (framesPast < 30) {
    Frame();
    const double t = Now() - start;
    if (t <= 1) {
      EXPECT_NEAR(X(tween), 100 * SmoothStep(float(t)), 0.01f) << "t = " << t;
      EXPECT_EQ(finished, 0);
      continue;
    }
    ++framesPast;
    EXPECT_FLOAT_EQ(X(tween), 100);
    // The first sample past the end shows it; the callback follows one frame later.
    EXPECT_EQ(finished, framesPast == 1 ? 0 : 1) << "frame " << framesPast << " past the end";
  }
  EXPECT_TRUE(tween.isPlaying());  // only Stop clears it
}

TEST_F(TweenEngineTest, AutoClearDropsCallbacksAfterTheirPass) {
  for (const bool autoClear : {true, false}) {
    UITweenPosition& tween = Mover();
    tween.autoClearCallbacks = autoClear;
    // The tween of the previous case is still in the scene, so the shared counter starts again
    // here.
    finished = 0;
    CountFinished(tween);
    for (int pass = 0; pass < 2; ++pass) {
      tween.PlayForward();
      // 1.2 s covers the one-second pass and the frame after it in which the callback is raised.
      RunFor(1.2);
    }
    EXPECT_EQ(finished, autoClear ? 1 : 2) << "autoClearCallbacks " << autoClear;
    EXPECT_EQ(tween.OnFinished.Count(), autoClear ? 0u : 1u);
  }
}

TEST_F(TweenEngineTest, PingPongWaitsItsDelayAtEachEndAndNeverFinishes) {
  UITweenPosition& tween = Mover();
  tween.playMode = PlayMode::PING_PONG;
  tween.delay = 0.5f;
  tween.curve = AnimationCurve::Linear();
  CountFinished(tween);
  const double start = Now();
  tween.PlayForward();
  // Runs on to t seconds after the start. Time only moves forward, so the calls must come in
  // rising order of t.
  auto at = [&](double t) {
    RunFor(start + t - Now());
    return X(tween);
  };
  EXPECT_FLOAT_EQ(at(0.45), 0);
  // Half a second of delay and half a second of a linear pass give 50. The far end is reached at
  // 1.5 s and held until about 2 s.
  EXPECT_NEAR(at(1.0), 50, 1);
  EXPECT_FLOAT_EQ(at(1.6), 100);
  EXPECT_FLOAT_EQ(at(2.0), 100);                        // waiting at the far end
  EXPECT_NEAR(at(2.7), 100 - 100 * (2.7 - 2.03), 2.5);  // the turn starts a frame or two after 2 s
  EXPECT_FLOAT_EQ(at(3.2), 0);
  EXPECT_FLOAT_EQ(at(3.5), 0);  // waiting at the near end
  EXPECT_GT(at(4.0), 10);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(tween.isPlaying());
}

TEST_F(TweenEngineTest, LoopRestartsFromTheSameEnd) {
  UITweenPosition& tween = Mover();
  tween.playMode = PlayMode::LOOP;
  tween.curve = AnimationCurve::Linear();
  CountFinished(tween);
  tween.PlayForward();
  RunFor(1.1);
  // After 1.1 s a restarted linear pass is near 10; one that turned back would be near 90.
  EXPECT_LT(X(tween), 20);
  RunFor(2.0);
  EXPECT_EQ(finished, 0);
}

TEST_F(TweenEngineTest, ReverseDuringForwardPassJumpsToTheEndAndTakesAFullDuration) {
  UITweenPosition& tween = Mover();
  CountFinished(tween);
  tween.PlayForward();
  RunFor(0.5);
  EXPECT_NEAR(X(tween), 50, 2);
  const double reversed = Now();
  tween.PlayReverse();
  // The reverse pass does not go on from 50 but starts at the far end.
  EXPECT_FLOAT_EQ(X(tween), 100);
  RunFor(0.9);
  EXPECT_NEAR(X(tween), 100 * (1 - SmoothStep(float(Now() - reversed))), 0.01f);
  // At 0.9 s the reverse pass still shows about 2.8. Had it taken only the half second already
  // played, it would be at 0.
  EXPECT_GT(X(tween), 1);
  EXPECT_EQ(finished, 0);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(X(tween), 0);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenEngineTest, StopShowsTheStartOfTheCurrentDirectionAndRaisesNothing) {
  auto& tween = Make("scaled").AddComponent<UITweenScale>();
  tween.from = {1, 1, 1};
  tween.to = {2, 2, 2};
  CountFinished(tween);
  tween.PlayReverse();
  RunFor(0.3);
  tween.Stop();
  EXPECT_FALSE(tween.isPlaying());
  // A reverse pass starts at `to`, so that is the scale Stop leaves, not `from`.
  EXPECT_EQ(tween.transform().localScale(), (engine::Vec3{2, 2, 2}));
  RunFor(1.5);
  EXPECT_EQ(tween.transform().localScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(finished, 0);
}

TEST_F(TweenEngineTest, ResetShowsAnEndAtOnceWithoutAnimating) {
  UITweenPosition& tween = Mover();
  CountFinished(tween);
  // The argument chooses the end: false shows x = 100 and true shows x = 0.
  tween.Reset(false);
  EXPECT_FLOAT_EQ(X(tween), 100);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(X(tween), 100);
  tween.Reset(true);
  EXPECT_FLOAT_EQ(X(tween), 0);
  RunFor(1.5);
  EXPECT_FLOAT_EQ(X(tween), 0);
  EXPECT_EQ(finished, 0);
}

TEST_F(TweenEngineTest, PlayOnInactiveObjectActivatesItThenPlays) {
  struct Case {
    BeginPlay beginPlay;
    bool forward;
    float first, last;
  };
  // In the ON_ENABLE cases the argument to Play is the opposite of the mode's direction, so the
  // positions show which of the two won.
  const Case cases[] = {
      {BeginPlay::ON_CALL, true, 0, 100},
      {BeginPlay::ON_CALL, false, 100, 0},
      {BeginPlay::ON_ENABLE_FORWARD, false, 0, 100},  // activation decides the direction
      {BeginPlay::ON_ENABLE_REVERSE, true, 100, 0},
  };
  for (const Case& c : cases) {
    engine::SceneObject& object = Make("hidden");
    object.SetActive(false);
    UITweenPosition& tween = Mover(object);
    tween.beginPlay = c.beginPlay;
    finished = 0;
    CountFinished(tween);
    tween.Play(c.forward);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_FLOAT_EQ(X(tween), c.first);
    RunFor(1.1);
    EXPECT_FLOAT_EQ(X(tween), c.last);
    EXPECT_EQ(finished, 1);
  }
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(TweenEngineTest, PlayUnderInactiveParentWaitsForActivation) {
  engine::SceneObject& parent = Make("parent");
  UITweenPosition& tween = Mover(Make("child", &parent));
  // An x of 7 matches neither end, so reading 0 after PlayReverse proves that the call moved the
  // object.
  tween.transform().localPosition({7, 0, 0});
  parent.SetActive(false);
  tween.PlayReverse();
  EXPECT_FLOAT_EQ(X(tween), 0);  // the start end, shown at once
  RunFor(2);
  EXPECT_FLOAT_EQ(X(tween), 0);
  parent.SetActive(true);
  // The waiting reverse pass begins on activation, jumping from 0 to its own start at 100.
  EXPECT_FLOAT_EQ(X(tween), 100);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(X(tween), 0);
}

TEST_F(TweenEngineTest, DeactivationEndsThePassWithoutFinishing) {
  struct Case {
    PlayMode mode;
    OnDisableAction action;
    float shown;  // < 0: left where the pass was
  };
  const Case cases[] = {
      {PlayMode::ONCE, OnDisableAction::NONE, -1},
      {PlayMode::ONCE, OnDisableAction::RESET_TO_END, 100},
      {PlayMode::ONCE, OnDisableAction::RESET_TO_BEGINNING, 0},
      {PlayMode::LOOP, OnDisableAction::RESET_TO_END, -1},  // a looping pass cannot restart while inactive
  };
  for (const Case& c : cases) {
    UITweenPosition& tween = Mover();
    tween.playMode = c.mode;
    tween.onDisableAction = c.action;
    finished = 0;
    CountFinished(tween);
    tween.PlayForward();
    RunFor(0.5);
    // The position halfway is kept for the cases that must leave the object where it was.
    const float mid = X(tween);
    tween.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(X(tween), c.shown < 0 ? mid : c.shown);
    RunFor(1.5);
    tween.gameObject().SetActive(true);
    // Longer than a whole pass, so one that resumed on activation would move x or raise the
    // callback.
    RunFor(1.5);
    EXPECT_FLOAT_EQ(X(tween), c.shown < 0 ? mid : c.shown);
    EXPECT_EQ(finished, 0);
  }
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(TweenEngineTest, DelayedOncePassAndDisabledComponentKeepsRunning) {
  UITweenPosition& tween = Mover();
  tween.delay = 0.5f;
  CountFinished(tween);
  tween.PlayForward();
  RunFor(0.45);
  EXPECT_FLOAT_EQ(X(tween), 0);
  // Comes at 0.45 s, inside the delay. Only the component is disabled and its object stays active,
  // so the pass still starts and ends at about 1.5 s.
  tween.Disable();
  EXPECT_FALSE(tween.enabled());
  RunFor(1.2);
  EXPECT_FLOAT_EQ(X(tween), 100);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenEngineTest, OneShotHandlerMayReplayFromInsideTheCallback) {
  UITweenPosition& tween = Mover();
  // Automatic clearing is off, so the handler is removed by its own Clear and nothing else.
  tween.autoClearCallbacks = false;
  tween.OnFinished.Clear();
  int ends = 0;
  float shownOnReplay = -1;
  tween.OnFinished.Add(this, [&] {
    ++ends;
    // The handler empties the list it is being called from and goes on using its captures, so the
    // list has to keep a running callback alive.
    tween.OnFinished.Clear();
    tween.PlayReverse();
    shownOnReplay = X(tween);
  });
  tween.PlayForward();
  RunFor(1.1);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(shownOnReplay, 100);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(X(tween), 0);
  // The replayed pass has ended too, but no handler was left to count it.
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace Zellory
