/*
 * Scales the font's own units to the requested size for line metrics, and finds the widest line by
 * running Line with a callback that places nothing.
 */
#include "platform/render/TextMeasure.h"

#include <algorithm>

namespace engine {
namespace {

const FontFace& FaceOf(bool bold) { return bold ? FontFace::Bold() : FontFace::Regular(); }

}  // namespace

float TextMeasure::Width(std::string_view utf8, float fontSize, bool bold) {
  float widest = 0;
  std::size_t pos = 0;
  do {
    // Line moves pos past the break, which is what ends this loop; empty text gets one pass and
    // gives 0.
    widest = std::max(widest, Line(utf8, pos, fontSize, bold, [](GlyphRef, float) {}));
  } while (pos < utf8.size());
  return widest;
}

// A closing break opens one more line: "a\n" counts 2, and empty text counts 1.
int TextMeasure::LineCount(std::string_view utf8) { return 1 + int(std::count(utf8.begin(), utf8.end(), '\n')); }

float TextMeasure::LineHeight(float fontSize, bool bold) {
  const FontFace& face = FaceOf(bold);
  return face.Scale(fontSize) * float(face.ascent() + face.descent() + face.lineGap());
}

float TextMeasure::Ascent(float fontSize, bool bold) {
  const FontFace& face = FaceOf(bold);
  return face.Scale(fontSize) * float(face.ascent());
}

float TextMeasure::Descent(float fontSize, bool bold) {
  const FontFace& face = FaceOf(bold);
  return face.Scale(fontSize) * float(face.descent());
}

}  // namespace engine
