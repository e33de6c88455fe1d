#include "platform/render/ShapeOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float tolerance = 0.25f;  // pixels between a chord and its arc
constexpr int maxArcSteps = 64;

void Arc(Vec2 centre, Vec2 radii, float from, int steps, std::vector<Vec2>& out) {
  const float step = std::numbers::pi_v<float> / 2 / float(steps);
  for (int k = 0; k <= steps; ++k) {
    const float angle = from + step * float(k);
    out.push_back({centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)});
  }
}

}  // namespace

int ShapeOutline::ArcSteps(float radius) {
  if (radius <= tolerance) return 1;
  const float angle = 2 * std::acos(1 - tolerance / radius);
  return std::clamp(int(std::ceil(std::numbers::pi_v<float> / 2 / angle)), 1, maxArcSteps);
}

void ShapeOutline::Build(DrawShape shape, Vec2 half, float radius, std::vector<Vec2>& out) {
  out.clear();
  const float w = half.x, h = half.y;
  switch (shape) {
    case DrawShape::RoundedRect:
      if (radius = std::min({radius, w, h}); radius > tolerance) {
        const int steps = ArcSteps(radius);
        const float pi = std::numbers::pi_v<float>;
        const Vec2 r{radius, radius};
        Arc({w - radius, h - radius}, r, 0, steps, out);
        Arc({radius - w, h - radius}, r, pi / 2, steps, out);
        Arc({radius - w, radius - h}, r, pi, steps, out);
        Arc({w - radius, radius - h}, r, pi * 1.5f, steps, out);
        break;
      }
      [[fallthrough]];
    case DrawShape::Rect:
      out.insert(out.end(), {{w, h}, {-w, h}, {-w, -h}, {w, -h}});
      break;
    case DrawShape::Ring:
    case DrawShape::Circle: {
      // An ellipse when the rectangle is not square.
      const int steps = 4 * ArcSteps(std::max(w, h));
      const float step = 2 * std::numbers::pi_v<float> / float(steps);
      for (int k = 0; k < steps; ++k) out.push_back({w * std::cos(step * float(k)), h * std::sin(step * float(k))});
      break;
    }
    case DrawShape::HexagonRing:
    case DrawShape::Hexagon:
      // Pointy top: the tips touch the top and bottom edges, the flat sides the left and right.
      out.insert(out.end(), {{0, h}, {-w, h / 2}, {-w, -h / 2}, {0, -h}, {w, -h / 2}, {w, h / 2}});
      break;
  }
}

void ShapeOutline::Offset(const std::vector<Vec2>& in, float distance, std::vector<Vec2>& out) {
  out.clear();
  const std::size_t n = in.size();
  auto normal = [&](std::size_t k) {  // outward normal of the side from corner k to k + 1
    const Vec2 side = in[(k + 1) % n] - in[k];
    const float length = side.Magnitude();
    return length > 0 ? Vec2{side.y / length, -side.x / length} : Vec2{};
  };
  Vec2 before = normal(n - 1);
  for (std::size_t k = 0; k < n; ++k) {
    const Vec2 after = normal(k);
    // The mitre: a corner moves further than its sides so that the sides move by exactly `distance`.
    const float cosine = before.x * after.x + before.y * after.y;
    const Vec2 mitre = (before + after) / std::max(1 + cosine, 0.1f);
    out.push_back(in[k] + mitre * distance);
    before = after;
  }
}

}  // namespace engine
