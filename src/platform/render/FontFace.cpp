/*
 * Wraps stb_truetype around a mapped font file and picks the face for a character. Load has to
 * succeed before metrics and bitmaps mean anything; until then the queries return zeros and
 * Rasterize draws nothing. Regular and Bold load their face on the first call and keep it, and
 * Find chooses between them.
 */
#include "platform/render/FontFace.h"

#include <stb_truetype.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Returns the face even when loading failed, so Regular and Bold can always dereference it; its
// glyph indices are then 0.
std::unique_ptr<FontFace> LoadNamed(const char* file, int id) {
  auto face = std::make_unique<FontFace>(id);
  const std::string path = std::string(ZELLORY_FONT_DIR) + "/" + file;
  if (!face->Load(path)) Log::Error("Font missing or unreadable: " + path + " (text will not show)");
  return face;
}

}  // namespace

FontFace::FontFace(int id) : id_(id) {}
// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares that type.
FontFace::~FontFace() = default;

bool FontFace::Load(const std::string& path) {
  // stb_truetype keeps a pointer into the font bytes instead of copying them. The old info goes
  // before the file is opened anew, and file_ has to stay open as long as info_ is in use.
  info_.reset();
  if (!file_.Open(path)) return false;
  const unsigned char* data = file_.bytes().data();
  auto info = std::make_unique<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(info.get(), data, offset)) return false;
  stbtt_GetFontVMetrics(info.get(), &ascent_, &descent_, &lineGap_);
  // stb_truetype gives the descent as a negative number below the baseline; callers get it
  // positive, so -400 becomes 400.
  descent_ = -descent_;
  info_ = std::move(info);
  return true;
}

int FontFace::GlyphIndex(char32_t codepoint) const {
  return info_ ? stbtt_FindGlyphIndex(info_.get(), int(codepoint)) : 0;
}

float FontFace::Scale(float emSize) const { return info_ ? stbtt_ScaleForMappingEmToPixels(info_.get(), emSize) : 0.f; }

int FontFace::Advance(int glyph) const {
  if (!info_) return 0;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
  return advance;
}

int FontFace::Kern(int left, int right) const {
  return info_ ? stbtt_GetGlyphKernAdvance(info_.get(), left, right) : 0;
}

FontFace::Box FontFace::BitmapBox(int glyph, float scale) const {
  Box box;
  if (info_) stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
  return box;
}

void FontFace::Rasterize(int glyph, float scale, unsigned char* out, int width, int height, int stride) const {
  if (info_) stbtt_MakeGlyphBitmap(info_.get(), out, width, height, stride, scale, scale, glyph);
}

const FontFace& FontFace::Regular() {
  static const std::unique_ptr<FontFace> face = LoadNamed("DejaVuSans.ttf", 0);
  return *face;
}

const FontFace& FontFace::Bold() {
  static const std::unique_ptr<FontFace> face = LoadNamed("DejaVuSans-Bold.ttf", 1);
  return *face;
}

GlyphRef FontFace::Find(char32_t codepoint, bool bold) {
  if (bold) {
    const FontFace& b = Bold();
    // Index 0 means the bold face lacks the character, and the search goes on in the regular face.
    if (const int index = b.GlyphIndex(codepoint)) return {&b, index};
  }
  const FontFace& r = Regular();
  if (const int index = r.GlyphIndex(codepoint)) return {&r, index};
  return {};
}

}  // namespace engine
