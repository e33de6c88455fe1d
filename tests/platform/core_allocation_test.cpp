/*
 * Counts allocations over 60 frames of a scene built with 300 objects and expects none.
 */
#include "../support/AllocationCounter.h"
#include "../support/EngineFixture.h"
#include "../support/SampleScene.h"

namespace {

class AllocationTest : public EngineTest {};

TEST_F(AllocationTest, ASteadyFrameOfABusySceneAllocatesNothing) {
  SampleScene::Build(300);
  // These frames let storage grow and first-time work finish before counting starts.
  for (int k = 0; k < 5; ++k) engine_->Frame(1.f / 60.f, true);
  const std::size_t before = AllocationCounter::count();
  for (int k = 0; k < 60; ++k) engine_->Frame(1.f / 60.f, true);
  EXPECT_EQ(AllocationCounter::count() - before, 0u);
  EXPECT_GE(scene().objectCount(), 300u);
}

}  // namespace
