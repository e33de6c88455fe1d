#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/render/FontFace.h"

namespace engine {

// A glyph's place in the atlas and its bitmap's offset from the pen, in pixels of its rasterised size.
struct AtlasGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the bitmap's top row
  int left = 0, top = 0;                 // top: pixels above the baseline
  int width = 0, height = 0;             // 0: nothing to draw (a space)
};

// The one-channel picture that holds every glyph the renderer draws, plus a white block for solid
// shapes. Glyphs are rasterised on first use at a bucketed pixel size and packed in shelves; the
// picture lives in memory so it needs no graphics context, the renderer uploads the changed rows.
class GlyphAtlas {
 public:
  static constexpr int size = 1024;
  static constexpr int largestRaster = 256;  // bigger text is scaled up from this size

  GlyphAtlas();

  // The pixel size to rasterise text that shows `pixelSize` pixels high on screen.
  static int Bucket(float pixelSize);

  // The glyph at `bucketSize` pixels, rasterised on first use; nullptr when the atlas is full (then
  // draw what uses it, Reset, and ask again).
  const AtlasGlyph* Get(GlyphRef glyph, int bucketSize);
  void Reset();

  Vec2 whiteUv() const { return {2.f / size, 2.f / size}; }
  const std::uint8_t* pixels() const { return pixels_.data(); }
  std::size_t glyphCount() const { return glyphs_.size(); }

  // Rows changed since the last MarkClean: [dirtyBegin, dirtyEnd); empty when equal.
  int dirtyBegin() const { return dirtyBegin_; }
  int dirtyEnd() const { return dirtyEnd_; }
  void MarkClean() { dirtyBegin_ = dirtyEnd_ = 0; }

 private:
  static constexpr int whiteBlock = 4;
  bool Allocate(int width, int height, int& x, int& y);
  void MarkDirty(int y0, int y1);

  std::vector<std::uint8_t> pixels_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyBegin_ = 0, dirtyEnd_ = 0;
};

}  // namespace engine
