/*
 * Builds, combines and inverts 2-D transforms held as two basis columns and a translation.
 */
#include "platform/core/Affine2.h"

#include <cmath>
#include <numbers>

namespace engine {

// Scales, then rotates, then translates: 90 degrees with scale (2, 1) sends (1, 0) to about (0, 2)
// plus t.
Affine2 Affine2::Trs(Vec2 t, float degrees, Vec2 s) {
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  // A zero determinant has no inverse, so the result is the identity.
  if (det == 0) return {};
  const float id = 1.f / det;
  const float na = d * id, nb = -b * id, nc = -c * id, nd = a * id;
  return {na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty)};
}

}  // namespace engine
