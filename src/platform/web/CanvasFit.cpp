/*
 * Sizes the canvas for a window and derives its drawing buffer, keeping each side at least 1.
 */
#include "platform/web/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasFit CanvasFit::For(float windowWidth, float windowHeight, float devicePixelRatio) {
  const float ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  CanvasFit fit;
  fit.cssHeight = std::max(windowHeight, 1.f);
  fit.cssWidth = std::max(windowWidth, 1.f);
  // A 1920 by 1080 window gives a strip 607.5 wide, or 1215 by 2160 pixels at ratio 2.
  if (fit.cssWidth > fit.cssHeight) fit.cssWidth = fit.cssHeight * designAspect;
  fit.pixelWidth = std::max(1, int(std::lround(fit.cssWidth * ratio)));
  fit.pixelHeight = std::max(1, int(std::lround(fit.cssHeight * ratio)));
  return fit;
}

}  // namespace engine
