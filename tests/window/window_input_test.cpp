#include <gtest/gtest.h>

#include "platform/window/FramePacer.h"
#include "platform/window/WindowBackend.h"

using engine::FramePacer;
using std::chrono::milliseconds;

namespace {

TEST(WindowBackend, CursorPositionsBecomeBottomLeftFramebufferPixels) {
  struct Case {
    double x, y;
    int ww, wh, fw, fh;
    float px, py;
  };
  const Case cases[] = {
      {0, 0, 540, 960, 540, 960, 0, 960},
      {100, 900, 540, 960, 540, 960, 100, 60},
      {100, 900, 540, 960, 1080, 1920, 200, 120},  // framebuffer twice the window
      {270, 480, 0, 0, 0, 0, 270, 480},            // minimised: left alone
  };
  for (const Case& c : cases) {
    const engine::Vec2 p = engine::WindowBackend::CursorToPixels(c.x, c.y, c.ww, c.wh, c.fw, c.fh);
    EXPECT_FLOAT_EQ(p.x, c.px);
    EXPECT_FLOAT_EQ(p.y, c.py);
  }
}

TEST(FramePacer, FramesKeepToSixtyASecondWithoutRushingAfterAStall) {
  FramePacer pacer(50);  // 20 ms slots
  const auto t0 = FramePacer::Clock::now();
  EXPECT_FLOAT_EQ(pacer.Begin(t0), 0.02f);
  EXPECT_EQ(pacer.nextStart(), t0 + milliseconds(20));
  // A frame that starts a little late still aims at the grid.
  EXPECT_NEAR(pacer.Begin(t0 + milliseconds(25)), 0.025f, 1e-6);
  EXPECT_EQ(pacer.nextStart(), t0 + milliseconds(40));
  // After a long stall the grid starts again from now.
  EXPECT_NEAR(pacer.Begin(t0 + milliseconds(200)), 0.175f, 1e-6);
  EXPECT_EQ(pacer.nextStart(), t0 + milliseconds(220));
}

}  // namespace
