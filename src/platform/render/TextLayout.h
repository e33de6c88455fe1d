#pragma once
#include <cstddef>

#include "platform/core/Vec2.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextMeasure.h"

namespace engine {

// Where the glyphs of a text item stand in its box, the same for every renderer: lines stacked by the
// vertical alignment, each line placed by the horizontal one, `offset` added (a shadow's). Calls
// glyph(GlyphRef, penX, baseline) for each glyph and lineEnd(start, baseline, width) after each line.
class TextLayout {
 public:
  template <class Glyph, class LineEnd>
  static void Walk(const DrawItem& item, Vec2 offset, Glyph&& glyph, LineEnd&& lineEnd);
};

template <class Glyph, class LineEnd>
void TextLayout::Walk(const DrawItem& item, Vec2 offset, Glyph&& glyph, LineEnd&& lineEnd) {
  const float size = item.fontSize;
  const bool bold = item.bold;
  const int lines = TextMeasure::LineCount(item.text);
  const float lineHeight = TextMeasure::LineHeight(size, bold);
  const float ascent = TextMeasure::Ascent(size, bold), descent = TextMeasure::Descent(size, bold);
  const float block = float(lines - 1) * lineHeight + ascent + descent;
  float baseline = item.valign == TextVAlign::Top      ? item.size.y - ascent
                   : item.valign == TextVAlign::Bottom ? descent + float(lines - 1) * lineHeight
                                                       : (item.size.y + block) / 2 - ascent;
  baseline += offset.y;
  std::size_t pos = 0;
  do {
    std::size_t measured = pos;
    const float width = TextMeasure::Line(item.text, measured, size, bold, [](GlyphRef, float) {});
    const float start = offset.x + (item.align == TextAlign::Left    ? 0.f
                                    : item.align == TextAlign::Right ? item.size.x - width
                                                                     : (item.size.x - width) / 2);
    TextMeasure::Line(item.text, pos, size, bold, [&](GlyphRef ref, float pen) { glyph(ref, start + pen, baseline); });
    lineEnd(start, baseline, width);
    baseline -= lineHeight;
  } while (pos < item.text.size());
}

}  // namespace engine
