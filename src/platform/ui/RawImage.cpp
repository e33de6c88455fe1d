/*
 * Adds one textured item over the whole rectangle, coloured by the graphic and its state; a
 * negative id adds nothing.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/DrawList.h"

namespace engine {

void RawImage::Populate(DrawList& list, const Affine2& xf, Vec2 size, float alpha) const {
  if (texture < 0) return;
  DrawItem& d = list.Add();
  d.kind = DrawItem::Kind::Texture;
  d.texture = texture;
  d.xf = xf;
  d.size = size;
  d.color = color_ * stateTint;
  d.color.a *= alpha;
}

}  // namespace engine
