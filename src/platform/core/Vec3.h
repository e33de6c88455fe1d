/*
 * Adds depth to Vec2 with the same by-value arithmetic; xy() drops z, and the constructors fill it
 * with 0 unless told otherwise.
 */
#pragma once
#include "platform/core/Vec2.h"

namespace engine {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  // Explicit, so a Vec2 does not turn into a Vec3 unnoticed with z set to 0.
  constexpr explicit Vec3(Vec2 v, float az = 0) : x(v.x), y(v.y), z(az) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // As in Vec2, t is not clamped and values outside 0 to 1 extrapolate.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

}  // namespace engine
