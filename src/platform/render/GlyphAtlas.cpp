/*
 * Packs glyph bitmaps into one square picture and remembers where each one went. Get looks a glyph
 * up by face, index and size; on a miss it measures the glyph, reserves room through Allocate,
 * rasterises into pixels_ and widens the range of dirty rows. Room is never given back singly:
 * only Reset frees it, and that drops all glyphs at once.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

GlyphAtlas::GlyphAtlas() : pixels_(std::size_t(size) * size, 0) {
  glyphs_.reserve(512);
  Reset();
}

int GlyphAtlas::Bucket(float pixelSize) {
  // Written as a negation so that NaN ends up here too.
  if (!(pixelSize > 1)) return 1;
  const int px = int(std::lround(pixelSize));
  // Exact sizes for small text, where scaling shows most; coarser steps keep big text to few sizes.
  if (px <= 64) return px;
  // Rounds to the nearest multiple of 4, halves upwards: 70 gives 72 / 4 * 4 = 72. Above 128 the
  // step is 8, so 200 stays 200, and 300 is held at 256.
  if (px <= 128) return (px + 2) / 4 * 4;
  return std::min(largestRaster, (px + 4) / 8 * 8);
}

void GlyphAtlas::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  for (int y = 0; y < whiteBlock; ++y)
    std::fill_n(pixels_.begin() + std::ptrdiff_t(y) * size, whiteBlock, std::uint8_t(255));
  glyphs_.clear();
  // The first shelf starts to the right of the white block, with one empty pixel between them.
  shelfX_ = whiteBlock + 1;
  shelfY_ = 0;
  shelfHeight_ = whiteBlock + 1;
  MarkDirty(0, size);
}

const AtlasGlyph* GlyphAtlas::Get(GlyphRef glyph, int bucketSize) {
  if (!glyph.face) return nullptr;
  // The index takes the low 32 bits, the face id the next 8 and the size those from bit 40 up, so
  // face ids must stay below 256 to keep keys distinct.
  const std::uint64_t key = std::uint64_t(std::uint32_t(glyph.index)) | std::uint64_t(glyph.face->id()) << 32 |
                            std::uint64_t(bucketSize) << 40;
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;

  const float scale = glyph.face->Scale(float(bucketSize));
  const FontFace::Box box = glyph.face->BitmapBox(glyph.index, scale);
  AtlasGlyph g;
  g.width = std::max(0, box.x1 - box.x0);
  g.height = std::max(0, box.y1 - box.y0);
  g.left = box.x0;
  g.top = -box.y0;
  // A glyph without a bitmap takes no room but is still stored, so it is measured only once.
  if (g.width > 0 && g.height > 0) {
    int x = 0, y = 0;
    // One empty pixel around every glyph keeps filtered edges from picking up a neighbour.
    if (!Allocate(g.width + 2, g.height + 2, x, y)) return nullptr;
    ++x, ++y;
    glyph.face->Rasterize(glyph.index, scale, pixels_.data() + std::ptrdiff_t(y) * size + x, g.width, g.height, size);
    MarkDirty(y, y + g.height);
    g.u0 = float(x) / size;
    g.v0 = float(y) / size;
    g.u1 = float(x + g.width) / size;
    g.v1 = float(y + g.height) / size;
  }
  // Pointers to unordered_map elements survive later insertions, so the result stays valid until
  // Reset.
  return &glyphs_.emplace(key, g).first->second;
}

bool GlyphAtlas::Allocate(int width, int height, int& x, int& y) {
  if (width > size || height > size) return false;
  // The shelf has no room left in its width: the next one starts below its tallest glyph, and the
  // rest of the old one stays unused.
  if (shelfX_ + width > size) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height > size) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void GlyphAtlas::MarkDirty(int y0, int y1) {
  // Equal ends mean nothing is dirty. Otherwise the range grows to cover both, including unchanged
  // rows in between: 10-20 and 50-60 become 10-60.
  if (dirtyBegin_ == dirtyEnd_) {
    dirtyBegin_ = y0;
    dirtyEnd_ = y1;
  } else {
    dirtyBegin_ = std::min(dirtyBegin_, y0);
    dirtyEnd_ = std::max(dirtyEnd_, y1);
  }
}

}  // namespace engine
