/*
 * Builds and combines 4 x 4 transforms; the factories start from the identity that a default
 * Matrix4x4 holds and overwrite only the cells they need.
 */
#include "platform/core/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vec3 t) {
  Matrix4x4 r;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::RotateZ(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(radians), s = std::sin(radians);
  Matrix4x4 r;
  r.m[0][0] = c;
  r.m[0][1] = -s;
  r.m[1][0] = s;
  r.m[1][1] = c;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j) {
      float sum = 0;
      for (std::size_t k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

Vec3 Matrix4x4::MultiplyPoint(Vec3 p) const {
  const float v[4] = {p.x, p.y, p.z, 1};
  float out[4] = {};
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t k = 0; k < 4; ++k) out[i] += m[i][k] * v[k];
  // Divides by w only when it is neither 0 nor 1: translations and z turns leave w at 1, and w = 0
  // returns x, y, z undivided instead of dividing by zero.
  return out[3] != 0 && out[3] != 1 ? Vec3{out[0] / out[3], out[1] / out[3], out[2] / out[3]}
                                    : Vec3{out[0], out[1], out[2]};
}

}  // namespace engine
