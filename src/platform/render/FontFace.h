#pragma once
#include <memory>
#include <string>

#include "platform/storage/MappedFile.h"

struct stbtt_fontinfo;

namespace engine {

class FontFace;

// A glyph of a particular face; index 0 means the character has nothing to draw.
struct GlyphRef {
  const FontFace* face = nullptr;
  int index = 0;
};

// One TrueType font file, mapped into memory once; metrics and rasterising by stb_truetype.
// The game's two faces (DejaVu Sans and its bold) are loaded by path on first use.
class FontFace {
 public:
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the pen on the baseline, y down
  };

  // `id` tells the faces apart in glyph caches.
  explicit FontFace(int id = 0);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool Load(const std::string& path);
  bool loaded() const { return info_ != nullptr; }
  int id() const { return id_; }

  int GlyphIndex(char32_t codepoint) const;  // 0 when the font lacks it
  float Scale(float emSize) const;           // font units -> units of `emSize`
  int Advance(int glyph) const;              // font units
  int Kern(int left, int right) const;       // font units
  int ascent() const { return ascent_; }     // font units above the baseline
  int descent() const { return descent_; }   // font units below the baseline (positive)
  int lineGap() const { return lineGap_; }

  Box BitmapBox(int glyph, float scale) const;
  // Renders the glyph's coverage into `out` (one byte a pixel, rows top first).
  void Rasterize(int glyph, float scale, unsigned char* out, int width, int height, int stride) const;

  static const FontFace& Regular();
  static const FontFace& Bold();
  // The glyph for `codepoint`; the bold face borrows what it lacks from the regular one.
  static GlyphRef Find(char32_t codepoint, bool bold);

 private:
  MappedFile file_;
  std::unique_ptr<stbtt_fontinfo> info_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int id_ = 0;
};

}  // namespace engine
