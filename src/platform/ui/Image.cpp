/*
 * Adds up to two items to the draw list, the shape or texture first and then the glyph, so the
 * icon lies on top.
 */
#include "platform/ui/Image.h"

#include "platform/render/DrawList.h"

namespace engine {

void Image::Populate(DrawList& list, const Affine2& xf, Vec2 size, float alpha) const {
  Color c = color_ * sprite_.tint * stateTint;
  c.a *= alpha;
  // This also drops the glyph when only the tint is transparent.
  if (c.a <= 0.001f) return;
  if (sprite_.drawShape) {
    DrawItem& d = list.Add();
    d.kind = sprite_.texture >= 0 ? DrawItem::Kind::Texture : DrawItem::Kind::Shape;
    d.shape = sprite_.shape;
    d.texture = sprite_.texture;
    if (const Matrix4x4* turn = material_.GetMatrix(Material::rotationProperty)) d.uv = turn->Planar();
    d.cornerRadius = sprite_.cornerRadius;
    d.xf = xf;
    d.size = size;
    d.color = c;
  }
  if (!sprite_.glyph.empty()) {
    DrawItem& g = list.Add();
    g.kind = DrawItem::Kind::Text;
    g.xf = xf;
    g.size = size;
    g.text = sprite_.glyph;
    // A 100 by 50 rectangle gives a font size of 31.
    g.fontSize = (size.x < size.y ? size.x : size.y) * 0.62f;
    g.bold = true;
    g.color = sprite_.glyphColor * stateTint;
    // From color_ the glyph takes only the alpha, so recolouring the image leaves its icon's hue
    // alone.
    g.color.a *= alpha * color_.a;
  }
}

}  // namespace engine
