#pragma once
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/render/DrawShape.h"

namespace engine {

// The edge of a drawn shape as a convex polygon, counter-clockwise, in pixels from the shape's centre
// along its own axes. Curves are split finely enough that the true edge is never more than a quarter
// pixel away, so a renderer can draw shapes as plain triangles with a one-pixel soft border instead of
// working out a distance for every pixel.
class ShapeOutline {
 public:
  // `half`: half the width and height in pixels; `radius`: the corner radius of a rounded rectangle.
  // Rings give the outline of their filled shape (the circle or hexagon).
  static void Build(DrawShape shape, Vec2 half, float radius, std::vector<Vec2>& out);
  // Moves every corner of the convex polygon `in` by `distance` pixels along its outward normal
  // (inwards when negative), keeping the sides parallel.
  static void Offset(const std::vector<Vec2>& in, float distance, std::vector<Vec2>& out);
  // Points on a quarter of a circle of `radius` pixels that keep the chords within a quarter pixel.
  static int ArcSteps(float radius);
};

}  // namespace engine
