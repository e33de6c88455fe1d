#pragma once
#include "platform/core/Affine2.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

class DrawList;

// Something drawn inside a canvas: a rectangle of the object's layout, a colour, and whether it
// receives pointer input (raycastTarget).
class Graphic : public Component {
 public:
  Graphic() : Component(DrawRole::Graphic) {}
  Color color() const { return color_; }
  void color(Color c) { color_ = c; }
  bool raycastTarget = true;
  // Set by a button on the same object to show its pressed or disabled state.
  Color stateTint = Color::White();

  // Appends this graphic's drawing. `xf` maps the rectangle (0,0)-(size) to canvas units; `alpha`
  // combines the button groups above.
  virtual void Populate(DrawList& list, const Affine2& xf, Vec2 size, float alpha) const = 0;
  bool ContainsScreenPoint(Vec2 screen) const;

 protected:
  Color color_ = Color::White();
};

}  // namespace engine
