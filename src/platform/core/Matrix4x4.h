#pragma once
#include <array>

#include "platform/core/Affine2.h"
#include "platform/core/Vec3.h"

namespace engine {

// A 4 x 4 matrix for points in homogeneous coordinates (m[row][column], column vectors), as a
// shader's matrix property holds it.
struct Matrix4x4 {
  std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translate(Vec3 t);
  // A turn about the z axis, anticlockwise for a positive angle.
  static Matrix4x4 RotateZ(float degrees);
  Matrix4x4 operator*(const Matrix4x4& o) const;  // this applied after o
  Vec3 MultiplyPoint(Vec3 p) const;
  // The part that maps the plane z = 0 into itself: what a 2-D texture lookup uses.
  Affine2 Planar() const { return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][3], m[1][3]}; }
  bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
