/*
 * Paints a draw list into an RGBA byte array on the CPU, item by item, so later items cover
 * earlier ones. The shape, texture and text painters each hand a rectangle in local units and a
 * colour function to one shared fill loop, which maps pixel centres back into that rectangle and
 * blends what the function returns. Glyph images come from an atlas that outlives a single call
 * and may be reset in the middle of a text item.
 */
#include "platform/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMeasure.h"
#include "platform/render/TextureStore.h"

namespace engine {

// Borrows the pixel vector that Render owns, so it must not outlive that call.
struct SoftwareRenderer::Target {
  int width, height;
  std::vector<std::uint8_t>& rgba;

  // Does no bounds check: x and y must already lie inside the picture, which Fill ensures by
  // clipping.
  void Blend(int x, int y, Color c) {
    const float alpha = c.a;
    if (alpha <= 0) return;
    std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    const float channels[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
      // Weights new against old by alpha: 1.0 at alpha 0.5 over a byte of 100 gives 127.5 + 50 =
      // 177.5, stored as 177.
      const float mixed = channels[k] * 255.f * alpha + float(p[k]) * (1 - alpha);
      p[k] = static_cast<std::uint8_t>(std::clamp(mixed, 0.f, 255.f));
    }
    p[3] = 255;
  }

  // Calls paint(localPoint) for every pixel whose centre lies in the picture of the local rectangle
  // (0, 0)-(size) under `toPixels`, and blends in the colour it returns.
  template <class Paint>
  void Fill(const Affine2& toPixels, Vec2 size, Paint&& paint) {
    const Vec2 corners[4] = {toPixels.Apply({0, 0}), toPixels.Apply({size.x, 0}), toPixels.Apply(size),
                             toPixels.Apply({0, size.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
      x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
      y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // Clipping also handles rectangles wholly outside: one ending at x = -5 gives px1 = -5 below
    // px0 = 0, so the loop never runs.
    const int px0 = std::max(0, int(std::floor(x0))), px1 = std::min(width - 1, int(std::ceil(x1)));
    const int py0 = std::max(0, int(std::floor(y0))), py1 = std::min(height - 1, int(std::ceil(y1)));
    // Going from pixels back to local units leaves no holes when the rectangle is rotated or
    // enlarged.
    const Affine2 toLocal = toPixels.Inverse();
    for (int y = py0; y <= py1; ++y) {
      for (int x = px0; x <= px1; ++x) {
        const Vec2 local = toLocal.Apply({float(x) + 0.5f, float(y) + 0.5f});
        // A rotated rectangle fills only part of its bounding box, so the rest is skipped here.
        if (local.x < 0 || local.y < 0 || local.x > size.x || local.y > size.y) continue;
        Blend(x, y, paint(local));
      }
    }
  }
};

namespace {

// `q` is measured from the shape's centre. Rect needs no test because Fill has already limited the
// point to the rectangle.
bool InShape(DrawShape shape, Vec2 q, float halfW, float halfH, float radius) {
  switch (shape) {
    case DrawShape::Rect:
      return true;
    case DrawShape::RoundedRect: {
      // The cap keeps the corner circles inside the shape: halves of 10 and 4 with radius 6 give r
      // = 4.
      const float r = std::min({radius, halfW, halfH});
      // Both distances are zero beside the straight sides, so only points in the corner squares
      // are tested against the circle.
      const float dx = std::max(std::abs(q.x) - (halfW - r), 0.f), dy = std::max(std::abs(q.y) - (halfH - r), 0.f);
      return dx * dx + dy * dy <= r * r;
    }
    case DrawShape::Circle:
    case DrawShape::Ring: {
      const float nx = q.x / halfW, ny = q.y / halfH;
      return nx * nx + ny * ny <= 1;
    }
    case DrawShape::Hexagon:
    case DrawShape::HexagonRing:
      // The points are at top and bottom: the height allowed falls from halfH at the centre to
      // halfH / 2 at the left and right sides.
      return std::abs(q.x) <= halfW && std::abs(q.y) <= halfH - halfH / 2 * std::abs(q.x) / halfW;
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> SoftwareRenderer::Render(const DrawList& list, int width, int height,
                                                   const Affine2& canvasToPixels, Color clear) {
  std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
  for (std::size_t k = 0; k < rgba.size(); k += 4) {
    rgba[k] = static_cast<std::uint8_t>(clear.r * 255);
    rgba[k + 1] = static_cast<std::uint8_t>(clear.g * 255);
    rgba[k + 2] = static_cast<std::uint8_t>(clear.b * 255);
    rgba[k + 3] = 255;
  }
  Target target{width, height, rgba};
  for (const DrawItem& item : list.items()) {
    const Affine2 toPixels = canvasToPixels * item.xf;
    switch (item.kind) {
      case DrawItem::Kind::Shape:
        DrawShapeItem(target, item, toPixels);
        break;
      case DrawItem::Kind::Texture:
        DrawTextureItem(target, item, toPixels);
        break;
      case DrawItem::Kind::Text:
        // The shadow goes first so that the text lies over it.
        if (item.shadowColor.a > 0) DrawTextItem(target, item, toPixels, item.shadowOffset, item.shadowColor);
        DrawTextItem(target, item, toPixels, {0, 0}, item.color);
        break;
    }
  }
  return rgba;
}

void SoftwareRenderer::DrawShapeItem(Target& target, const DrawItem& item, const Affine2& toPixels) {
  const float halfW = item.size.x / 2, halfH = item.size.y / 2;
  // Written as negations so that NaN sizes are rejected too; InShape divides by these halves.
  if (!(halfW > 0) || !(halfH > 0)) return;
  const bool ring = item.shape == DrawShape::Ring || item.shape == DrawShape::HexagonRing;
  const float t = item.cornerRadius;
  const Color none{0, 0, 0, 0};
  target.Fill(toPixels, item.size, [&](Vec2 local) {
    const Vec2 q{local.x - halfW, local.y - halfH};
    if (!InShape(item.shape, q, halfW, halfH, item.cornerRadius)) return none;
    // For rings the corner radius is the band's thickness: a half width of 50 and a thickness of 8
    // leave a hole of half width 42. A thickness reaching either half leaves no hole.
    if (ring && halfW > t && halfH > t && InShape(item.shape, q, halfW - t, halfH - t, 0)) return none;
    return item.color;
  });
}

void SoftwareRenderer::DrawTextureItem(Target& target, const DrawItem& item, const Affine2& toPixels) {
  const TextureStore::Texture* texture = TextureStore::Get(item.texture);
  if (!texture || texture->width <= 0 || texture->height <= 0) return;
  const Vec2 size = item.size;
  target.Fill(toPixels, size, [&](Vec2 local) {
    const Vec2 uv = item.uv.Apply({local.x / size.x, local.y / size.y});
    // Takes the nearest texel; at width 64, u = 1 gives 64 and is clamped to 63.
    const int tx = std::clamp(int(uv.x * float(texture->width)), 0, texture->width - 1);
    const int ty = std::clamp(int(uv.y * float(texture->height)), 0, texture->height - 1);
    const std::uint8_t* p = &texture->rgba[(std::size_t(ty) * std::size_t(texture->width) + std::size_t(tx)) * 4];
    return Color{float(p[0]) / 255, float(p[1]) / 255, float(p[2]) / 255, float(p[3]) / 255} * item.color;
  });
}

// The same layout as the screen's text: lines centred in the box, glyphs from the atlas.
void SoftwareRenderer::DrawTextItem(Target& target, const DrawItem& item, const Affine2& toPixels, Vec2 offset,
                                    Color color) {
  if (color.a <= 0 || item.text.empty() || !(item.fontSize > 0)) return;
  const float size = item.fontSize;
  // The length of a local vertical unit in pixels, so font size 20 under a scale of 2 asks for
  // 40-pixel glyphs.
  const float pixelSize = size * toPixels.ApplyVector({0, 1}).Magnitude();
  const int bucket = GlyphAtlas::Bucket(pixelSize);
  const float unitsPerTexel = size / float(bucket);
  TextLayout::Walk(
      item, offset,
      [&](GlyphRef ref, float x, float baseline) {
        const AtlasGlyph* glyph = atlas_.Get(ref, bucket);
        if (!glyph) {
          // Resetting mid-text is harmless to earlier glyphs, as their pixels are already blended
          // into the picture.
          atlas_.Reset();
          glyph = atlas_.Get(ref, bucket);
        }
        if (!glyph || glyph->width == 0) return;
        const Vec2 topLeft{x + float(glyph->left) * unitsPerTexel, baseline + float(glyph->top) * unitsPerTexel};
        const Vec2 extent{float(glyph->width) * unitsPerTexel, float(glyph->height) * unitsPerTexel};
        // Local y points up, so the quad's origin is the glyph's bottom left corner.
        const Affine2 quad = toPixels * Affine2{1, 0, 0, 1, topLeft.x, topLeft.y - extent.y};
        const std::uint8_t* pixels = atlas_.pixels();
        target.Fill(quad, extent, [&](Vec2 local) {
          const float u = glyph->u0 + (glyph->u1 - glyph->u0) * (local.x / extent.x);
          // Flipped because v0 belongs to the glyph's top edge, where local.y equals extent.y.
          const float v = glyph->v0 + (glyph->v1 - glyph->v0) * (1 - local.y / extent.y);
          const int tx = std::clamp(int(u * GlyphAtlas::size), 0, GlyphAtlas::size - 1);
          const int ty = std::clamp(int(v * GlyphAtlas::size), 0, GlyphAtlas::size - 1);
          Color c = color;
          c.a *= float(pixels[std::size_t(ty) * GlyphAtlas::size + std::size_t(tx)]) / 255.f;
          return c;
        });
      },
      [](float, float, float) {});
}

}  // namespace engine
