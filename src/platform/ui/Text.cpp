/*
 * Turns a label into one text item that carries its fitted font size and, if an enabled Shadow is
 * present, the shadow.
 */
#include "platform/ui/Text.h"

#include "platform/render/TextMeasure.h"
#include "platform/ui/Shadow.h"

namespace engine {

void Text::Populate(DrawList& list, const Affine2& xf, Vec2 size, float alpha) const {
  Color c = color_ * stateTint;
  c.a *= alpha;
  if (text_.empty() || c.a <= 0.001f) return;
  DrawItem& d = list.Add();
  d.kind = DrawItem::Kind::Text;
  d.xf = xf;
  d.size = size;
  d.color = c;
  d.text = text_;
  d.fontSize = fontSize;
  if (shrinkToFit && size.x > 0) {
    const float width = TextMeasure::Width(text_, fontSize, bold);
    // A 48 unit font measuring 400 in a rectangle 300 wide is drawn at 36.
    if (width > size.x) d.fontSize = fontSize * size.x / width;
  }
  d.bold = bold;
  d.underline = underline;
  d.align = alignment;
  d.valign = verticalAlignment;
  if (const Shadow* s = GetComponent<Shadow>(); s && s->enabled()) {
    d.shadowColor = s->effectColor;
    // The shadow fades with the groups above but not with the label's own alpha.
    d.shadowColor.a *= alpha;
    d.shadowOffset = s->effectDistance;
  }
}

}  // namespace engine
