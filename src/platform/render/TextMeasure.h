#pragma once
#include <cstddef>
#include <string_view>

#include "platform/render/FontFace.h"
#include "platform/render/Utf8.h"

namespace engine {

// Text metrics from the same fonts the renderer draws with; needs no graphics context. Sizes are the
// font's em size and results are in the same units. Text may hold several lines separated by '\n'.
class TextMeasure {
 public:
  static float Width(std::string_view utf8, float fontSize, bool bold = false);  // of the widest line
  static int LineCount(std::string_view utf8);
  static float LineHeight(float fontSize, bool bold = false);  // baseline to baseline
  static float Ascent(float fontSize, bool bold = false);      // above the baseline
  static float Descent(float fontSize, bool bold = false);     // below the baseline, positive

  // Lays out the line that starts at `pos` (up to '\n' or the end; `pos` moves past the break),
  // calling place(GlyphRef, penX) for every glyph the fonts have, and returns the line's width.
  template <class Place>
  static float Line(std::string_view utf8, std::size_t& pos, float fontSize, bool bold, Place&& place);
};

template <class Place>
float TextMeasure::Line(std::string_view utf8, std::size_t& pos, float fontSize, bool bold, Place&& place) {
  float pen = 0;
  GlyphRef previous;
  while (pos < utf8.size()) {
    if (utf8[pos] == '\n') {
      ++pos;
      break;
    }
    const GlyphRef glyph = FontFace::Find(Utf8::Next(utf8, pos), bold);
    if (!glyph.face) continue;
    const float scale = glyph.face->Scale(fontSize);
    if (previous.face == glyph.face) pen += scale * float(glyph.face->Kern(previous.index, glyph.index));
    place(glyph, pen);
    pen += scale * float(glyph.face->Advance(glyph.index));
    previous = glyph;
  }
  return pen;
}

}  // namespace engine
