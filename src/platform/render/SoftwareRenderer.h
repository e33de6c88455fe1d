#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Affine2.h"
#include "platform/core/Color.h"
#include "platform/render/GlyphAtlas.h"

namespace engine {

class DrawList;
struct DrawItem;

// Draws a draw list into a picture in memory, without a graphics context: the same shapes, pictures
// and text as the screen, for pictures the game makes of itself (a share card). Coverage is sampled
// once per pixel, so edges are not smoothed.
class SoftwareRenderer {
 public:
  // RGBA rows bottom first, `width` x `height`, cleared to `clear`; `canvasToPixels` maps canvas
  // units to the picture's pixels.
  std::vector<std::uint8_t> Render(const DrawList& list, int width, int height, const Affine2& canvasToPixels,
                                   Color clear = Color{0, 0, 0, 1});

 private:
  struct Target;
  void DrawShapeItem(Target& target, const DrawItem& item, const Affine2& toPixels);
  void DrawTextureItem(Target& target, const DrawItem& item, const Affine2& toPixels);
  void DrawTextItem(Target& target, const DrawItem& item, const Affine2& toPixels, Vec2 offset, Color color);

  GlyphAtlas atlas_;
};

}  // namespace engine
