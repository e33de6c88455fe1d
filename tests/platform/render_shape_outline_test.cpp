/*
 * Checks the polygons built for shapes: exact corners for hexagons and rectangles, closeness to
 * the true curve for round shapes, and the distance between an outline and its offset copy. Build
 * and Offset write into a vector passed by the caller, and the corners form a closed loop around
 * the origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/ShapeOutline.h"

namespace {

using engine::DrawShape;
using engine::ShapeOutline;
using engine::Vec2;

// Distance from `p` to the line through `a` and `b`.
float LineDistance(Vec2 p, Vec2 a, Vec2 b) {
  // The cross product divided by the length of the base gives the height over it. `a` and `b` must
  // differ, and the sign is dropped, so the result does not tell the side.
  const Vec2 d = b - a;
  return std::abs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / d.Magnitude();
}

TEST(ShapeOutline, HexagonsAndRectanglesHaveTheirCornersOnTheBox) {
  std::vector<Vec2> out;
  ShapeOutline::Build(DrawShape::Hexagon, {40, 50}, 0, out);
  // The box is given as half extents. The shoulders sit at half height, 50 / 2 = 25, and the
  // corners run counter-clockwise with y up.
  EXPECT_EQ(out, (std::vector<Vec2>{{0, 50}, {-40, 25}, {-40, -25}, {0, -50}, {40, -25}, {40, 25}}));
  ShapeOutline::Build(DrawShape::HexagonRing, {40, 50}, 0, out);
  // The vector is reused, and 6 corners rather than 12 show that Build replaces its content.
  EXPECT_EQ(out.size(), 6u);
  ShapeOutline::Build(DrawShape::Rect, {10, 20}, 5, out);
  EXPECT_EQ(out, (std::vector<Vec2>{{10, 20}, {-10, 20}, {-10, -20}, {10, -20}}));
}

TEST(ShapeOutline, CurvesStayWithinAQuarterPixelOfTheTrueEdge) {
  struct Case {
    DrawShape shape;
    Vec2 half;
    float radius;
  };
  for (const Case& c : {Case{DrawShape::Circle, {100, 100}, 0}, Case{DrawShape::Ring, {3, 3}, 0},
                        Case{DrawShape::RoundedRect, {80, 30}, 20}, Case{DrawShape::RoundedRect, {80, 30}, 90}}) {
    std::vector<Vec2> out;
    ShapeOutline::Build(c.shape, c.half, c.radius, out);
    // The radius is limited by both half extents: 90 on {80, 30} becomes 30, which puts the arc
    // centres at x = 50, y = 0.
    const float r = c.shape == DrawShape::RoundedRect ? std::min({c.radius, c.half.x, c.half.y}) : c.half.x;
    const Vec2 inner{c.half.x - r, c.half.y - r};  // the arcs' centres, mirrored into each quadrant
    for (std::size_t k = 0; k < out.size(); ++k) {
      const Vec2 a = out[k], b = out[(k + 1) % out.size()];
      // Tests each corner and the middle of each side, where a chord strays furthest from its arc.
      for (float t : {0.f, 0.5f}) {
        const Vec2 p = Vec2::Lerp(a, b, t);
        const Vec2 q{std::max(0.f, std::abs(p.x) - inner.x), std::max(0.f, std::abs(p.y) - inner.y)};
        if (q.x == 0 || q.y == 0) continue;  // on a straight side
        EXPECT_NEAR(q.Magnitude(), r, 0.25f) << int(c.shape) << " at " << p.x << "," << p.y;
      }
    }
  }
}

TEST(ShapeOutline, OffsetMovesEverySideByTheDistance) {
  std::vector<Vec2> hexagon, moved;
  ShapeOutline::Build(DrawShape::Hexagon, {40, 50}, 0, hexagon);
  for (float distance : {2.f, -1.5f}) {
    ShapeOutline::Offset(hexagon, distance, moved);
    ASSERT_EQ(moved.size(), hexagon.size());
    for (std::size_t k = 0; k < hexagon.size(); ++k) {
      const std::size_t next = (k + 1) % hexagon.size();
      EXPECT_NEAR(LineDistance(moved[k], hexagon[k], hexagon[next]), std::abs(distance), 1e-3f);
      EXPECT_NEAR(LineDistance(moved[next], hexagon[k], hexagon[next]), std::abs(distance), 1e-3f);
    }
    EXPECT_NEAR(moved[0].x, 0, 1e-4f) << "the top tip moves along the vertical";
    // Multiplying by a negative distance turns the comparison round: the tip must rise above 50
    // for 2 and sink below 50 for -1.5.
    EXPECT_GT(moved[0].y * distance, 50 * distance);
  }
}

}  // namespace
