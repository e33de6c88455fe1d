#include <gtest/gtest.h>

#include "platform/web/CanvasFit.h"

using engine::CanvasFit;

namespace {

struct FitCase {
  float windowWidth, windowHeight, ratio;
  float cssWidth, cssHeight;
  int pixelWidth, pixelHeight;
};

TEST(CanvasFitTest, PortraitWindowsAreFilledAndLandscapeOnesGetAPortraitStrip) {
  const FitCase cases[] = {
      {412, 915, 2.6f, 412, 915, 1071, 2379},     // a phone held upright
      {915, 412, 2.6f, 231.75f, 412, 603, 1071},  // the same phone turned: bars left and right
      {540, 960, 1, 540, 960, 540, 960},          // the design's own shape
      {1280, 720, 1.25f, 405, 720, 506, 900},     // a desktop browser
      {400, 400, 2, 400, 400, 800, 800},          // square counts as portrait
      {0, 0, 0, 1, 1, 1, 1},                      // a window not laid out yet
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << " x " << c.windowHeight << " at " << c.ratio);
    const CanvasFit fit = CanvasFit::For(c.windowWidth, c.windowHeight, c.ratio);
    EXPECT_FLOAT_EQ(fit.cssWidth, c.cssWidth);
    EXPECT_FLOAT_EQ(fit.cssHeight, c.cssHeight);
    EXPECT_EQ(fit.pixelWidth, c.pixelWidth);
    EXPECT_EQ(fit.pixelHeight, c.pixelHeight);
  }
}

}  // namespace
