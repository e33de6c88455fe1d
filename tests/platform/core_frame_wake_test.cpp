/*
 * Checks when the engine draws a new picture and how long its loop may sleep before the next
 * frame. The fixture builds a small canvas, a presenter that counts the pictures handed to it, and
 * a Sleeper that supplies timed calls and routines. Tests run frames with DrawnFrames() and then
 * read pictureChanged() and SecondsToNextFrame(), where 0 asks for a frame at once and infinity
 * means that nothing is due.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "../support/EngineFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/FrameWake.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr double never = std::numeric_limits<double>::infinity();

class Sleeper : public engine::Component {
 public:
  int calls = 0;
  double calledAt = -1;
  void Ring() {
    ++calls;
    calledAt = engine::GameTime::time();
  }
  engine::Routine Wait(float seconds) { co_await engine::WaitForSeconds(seconds); }
  // This routine has no end: it asks for the next frame again and again until it is stopped from
  // outside.
  engine::Routine Tick() {
    for (;;) co_await engine::NextFrame();
  }
};

// A canvas with a picture and a label, drawn every frame as the window would.
class FrameWakeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1080, 1920, 160);
    // The presenter lambda captures nothing, so the fixture reaches it through the untyped `self`
    // argument.
    engine_->SetPresenter([](const engine::DrawList&, void* self) { ++static_cast<FrameWakeTest*>(self)->presented; },
                          this);
    auto& canvas = engine::Canvas::Create("Canvas", 0).gameObject();
    box = &Make("Box", &canvas);
    box->transform().sizeDelta({200, 100});
    image = &box->AddComponent<engine::Image>();
    label = &Make("Label", box).AddComponent<engine::Text>();
    label->text("12");
    sleeper = &Make("Sleeper").AddComponent<Sleeper>();
    // The first frames draw the newly built scene; running them here means the tests start from a
    // still picture.
    DrawnFrames(2);
  }
  void DrawnFrames(int n) {
    for (int k = 0; k < n; ++k) engine_->Frame(1.f / 60.f, true);
  }

  engine::SceneObject* box = nullptr;
  engine::Image* image = nullptr;
  engine::Text* label = nullptr;
  Sleeper* sleeper = nullptr;
  int presented = 0;
};

TEST_F(FrameWakeTest, AStillSceneIsNotDrawnAgainAndNeedsNoFrame) {
  const int before = presented;
  DrawnFrames(3);
  EXPECT_EQ(presented, before);
  EXPECT_FALSE(engine_->pictureChanged());
  EXPECT_EQ(engine_->SecondsToNextFrame(), never);
}

TEST_F(FrameWakeTest, EveryVisibleChangeIsDrawnOnceAndThenTheSceneIsStillAgain) {
  // The changes run one after another on the same scene, so each starts from what the earlier ones
  // left: after "hide" the label stays off. "redraw" alters nothing in the scene and still has to
  // count as a change.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"text", [&] { label->text("24"); }},
      {"colour", [&] { image->color(engine::Color::Hex(0xff8800)); }},
      {"move",
       [&] {
         box->transform().anchoredPosition({30, 0});
       }},
      {"scale",
       [&] {
         box->transform().localScale({1.1f, 1.1f, 1});
       }},
      {"hide", [&] { label->gameObject().SetActive(false); }},
      {"screen size", [&] { engine::Screen::Set(540, 960, 160); }},
      {"redraw", [&] { engine_->Redraw(); }},
  };
  for (const auto& [name, change] : changes) {
    const int before = presented;
    change();
    DrawnFrames(1);
    EXPECT_TRUE(engine_->pictureChanged()) << name;
    // A frame that drew a change asks for another at once. That second frame finds nothing new, so
    // two frames add one picture.
    EXPECT_EQ(engine_->SecondsToNextFrame(), 0) << name;
    DrawnFrames(1);
    EXPECT_FALSE(engine_->pictureChanged()) << name;
    EXPECT_EQ(presented, before + 1) << name;
  }
}

TEST_F(FrameWakeTest, TheNextFrameIsDueWhenTheEarliestTimedWorkIs) {
  EXPECT_EQ(engine_->SecondsToNextFrame(), never);
  // No frame runs between these steps, so game time stands still and the earliest work decides:
  // 0.6, then 0.25, then 0.1 seconds.
  sleeper->Invoke(&Sleeper::Ring, 0.6f);
  EXPECT_NEAR(engine_->SecondsToNextFrame(), 0.6, 1e-6);
  sleeper->StartRoutine(sleeper->Wait(0.25f));
  EXPECT_NEAR(engine_->SecondsToNextFrame(), 0.25, 1e-6);
  scene().Destroy(Make("Spark"), 0.1f);
  EXPECT_NEAR(engine_->SecondsToNextFrame(), 0.1, 1e-6);
  engine::GameTime::timeScale(0.5f);
  EXPECT_NEAR(engine_->SecondsToNextFrame(), 0.2, 1e-6);  // game time runs at half speed
  // With game time stopped, timed work never comes due, however much real time passes.
  engine::GameTime::timeScale(0);
  EXPECT_EQ(engine_->SecondsToNextFrame(), never);
  engine::GameTime::timeScale(1);
}

TEST_F(FrameWakeTest, RoutinesOnEveryFrameInputAndMixerRampsNeedTheNextFrame) {
  engine_->PointerDown({10, 10});
  EXPECT_EQ(engine_->SecondsToNextFrame(), 0);
  DrawnFrames(1);
  EXPECT_EQ(engine_->SecondsToNextFrame(), never);

  auto ticking = sleeper->StartRoutine(sleeper->Tick());
  DrawnFrames(1);
  EXPECT_EQ(engine_->SecondsToNextFrame(), 0);
  // Stopping the routine counts at once, without a frame in between.
  engine_->routines().Stop(ticking);
  EXPECT_EQ(engine_->SecondsToNextFrame(), never);

  engine::AudioMixer& mixer = engine::AudioMixer::Current();
  mixer.AddGroup("Fx", mixer.master());
  const engine::AudioMixer::Snapshot& quiet = mixer.DefineSnapshot("FxQuiet", {{"Fx", 0.f}});
  mixer.TransitionTo(quiet, 0.1f);
  DrawnFrames(1);
  EXPECT_EQ(engine_->SecondsToNextFrame(), 0);
  // The ramp takes 0.1 seconds. One frame of 1/60 leaves it under way; eleven frames make about
  // 0.183 seconds, well past its end.
  DrawnFrames(10);
  EXPECT_EQ(engine_->SecondsToNextFrame(), never);
}

TEST_F(FrameWakeTest, IdleTimePassedOnBringsATimedCallExactlyWhenDue) {
  sleeper->Invoke(&Sleeper::Ring, 0.6f);
  const double start = engine::GameTime::time();
  // A window that slept until the call is due: one idle stretch, then one ordinary frame.
  const double wait = engine_->SecondsToNextFrame();
  // The idle stretch covers 0.6 - 0.0167 = 0.5833 seconds and the frame after it adds the last
  // 1/60, so the call falls at 0.6 and not a frame late.
  engine_->PassIdleTime(wait - 1. / 60.);
  DrawnFrames(1);
  EXPECT_EQ(sleeper->calls, 1);
  EXPECT_NEAR(sleeper->calledAt - start, 0.6, 1e-5);
  EXPECT_EQ(engine_->SecondsToNextFrame(), never);
}

}  // namespace

namespace {

int wakerCalls = 0;

}  // namespace

// Work handed over from another thread wakes a sleeping back end and gets its frame; listening to
// the end of frames does not keep the loop awake.
TEST_F(FrameWakeTest, AnotherThreadAsksForAFrameAndWakesTheBackEnd) {
  int ends = 0;
  engine::Engine::onFrameEnd.Add(sleeper, [&ends] { ++ends; });
  engine::FrameWake::SetWaker([] { ++wakerCalls; });
  DrawnFrames(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(engine_->SecondsToNextFrame(), never);
  // Joining the thread makes sure that the request and the waker call are over before the counter
  // is read.
  std::thread([] { engine::FrameWake::Request(); }).join();
  EXPECT_EQ(wakerCalls, 1);
  EXPECT_EQ(engine_->SecondsToNextFrame(), 0);
  DrawnFrames(1);
  EXPECT_EQ(engine_->SecondsToNextFrame(), never);
  // The waker is set through a static call and would outlast this test, so it is taken out again.
  engine::FrameWake::SetWaker(nullptr);
}
