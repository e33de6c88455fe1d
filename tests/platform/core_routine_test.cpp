/*
 * Checks when routines run, wait and stop. Runner's routines append a word to steps when they get
 * control; each test starts some of them, advances the engine frame by frame and compares the
 * list, so the order of the entries is the evidence. The current RoutineScheduler holds the
 * started routines, and its Count shows what is left after a stop, an exception, a deactivation or
 * a destroy.
 */
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "platform/core/Component.h"
#include "platform/core/GameTime.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace {

class Runner : public engine::Component {
 public:
  std::vector<std::string> steps;

  engine::Routine Seconds(float s) {
    steps.push_back("begin");
    co_await engine::WaitForSeconds(s);
    steps.push_back("after seconds");
  }
  engine::Routine Frames(int n) {
    for (int k = 0; k < n; ++k) {
      steps.push_back("frame " + std::to_string(engine::GameTime::frameCount()));
      co_await engine::NextFrame();
    }
  }
  engine::Routine EndAndFixed() {
    co_await engine::EndOfFrame();
    steps.push_back("end of frame " + std::to_string(engine::GameTime::frameCount()));
    co_await engine::FixedStep();
    steps.push_back("fixed");
  }
  engine::Routine Outer() {
    steps.push_back("outer start");
    // StartRoutine runs Seconds up to its first wait before Outer suspends, so "begin" is already
    // in the list while Outer is still waiting here.
    co_await engine::WaitRoutine(StartRoutine(Seconds(0.1f)));
    steps.push_back("outer done");
  }
  engine::Routine Throws() {
    co_await engine::NextFrame();
    steps.push_back("before throw");
    throw std::runtime_error("routine failed");
  }
  engine::Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await engine::NextFrame();
    }
  }
};

class RoutineTest : public EngineTest {
 protected:
  Runner& runner() {
    // Made on first use and then cached. The pointer is not cleared, so a test that destroys the
    // object must not call runner() afterwards.
    if (!runner_) runner_ = &Make("runner").AddComponent<Runner>();
    return *runner_;
  }
  Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, StartingRunsTheFirstStepAtOnce) {
  runner().StartRoutine(runner().Seconds(0.5f));
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, WaitForSecondsFollowsGameTime) {
  runner().StartRoutine(runner().Seconds(0.5f));
  // The half second has to run out in frame 30 or 31: still waiting after 29 frames, resumed after
  // 31.
  Frames(29);
  EXPECT_EQ(runner().steps.size(), 1u);
  Frames(2);
  EXPECT_EQ(runner().steps.back(), "after seconds");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  Frames(1);
  runner().StartRoutine(runner().Frames(3));
  Frames(3);
  // The first entry is written inside StartRoutine, while the count is 1. Two resumes write the
  // others, and the third resume only leaves the loop.
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaits) {
  runner().StartRoutine(runner().EndAndFixed());
  Frames(1);
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"end of frame 1"}));
  Frames(2);
  EXPECT_EQ(runner().steps.back(), "fixed");
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesWhenItEnds) {
  runner().StartRoutine(runner().Outer());
  // The inner 0.1 s wait is still open after 5 frames, and both routines have ended by frame 8.
  Frames(5);
  EXPECT_EQ(runner().steps.back(), "begin");
  Frames(3);
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"outer start", "begin", "after seconds", "outer done"}));
}

TEST_F(RoutineTest, HandlesStopOneRoutineAndDeactivationStopsAll) {
  auto h = runner().StartRoutine(runner().Forever());
  runner().StartRoutine(runner().Forever());
  Frames(1);
  runner().StopRoutine(h);
  EXPECT_FALSE(engine::RoutineScheduler::Current().Running(h));
  EXPECT_EQ(engine::RoutineScheduler::Current().Count(), 1u);
  runner().gameObject().SetActive(false);
  EXPECT_EQ(engine::RoutineScheduler::Current().Count(), 0u);
  // Switching the object back on must not revive the stopped routines, so the step count stays at
  // n.
  runner().gameObject().SetActive(true);
  const auto n = runner().steps.size();
  Frames(2);
  EXPECT_EQ(runner().steps.size(), n);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothingAndLogsAnError) {
  runner().gameObject().SetActive(false);
  auto h = runner().StartRoutine(runner().Seconds(1));
  EXPECT_FALSE(h);
  // The empty list also shows that calling Seconds only creates the routine; its body has not
  // begun.
  EXPECT_TRUE(runner().steps.empty());
  EXPECT_TRUE(Logged("inactive"));
}

TEST_F(RoutineTest, AnEscapingExceptionEndsTheRoutineAndIsLogged) {
  runner().StartRoutine(runner().Throws());
  runner().StartRoutine(runner().Forever());
  Frames(3);
  EXPECT_TRUE(Logged("routine failed"));
  EXPECT_EQ(engine::RoutineScheduler::Current().Count(), 1u);
  // One tick at the start and one in each of 3 frames make 4, so the exception in the other
  // routine cost this one no frame.
  EXPECT_EQ(std::count(runner().steps.begin(), runner().steps.end(), "tick"), 4);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
  runner().StartRoutine(runner().Forever());
  scene().Destroy(runner().gameObject());
  Frames(1);
  EXPECT_EQ(engine::RoutineScheduler::Current().Count(), 0u);
}

}  // namespace

namespace {

TEST_F(RoutineTest, ALongStallIsClampedSoTimedWaitsDoNotLeap) {
  runner().StartRoutine(runner().Seconds(1));
  engine_->Frame(5, false);
  // The 5 s frame moves game time by maxDeltaTime only, too little to end the 1 s wait.
  EXPECT_NEAR(engine::GameTime::time(), engine::GameTime::maxDeltaTime, 1e-6);
  EXPECT_EQ(runner().steps.size(), 1u);
}

}  // namespace
