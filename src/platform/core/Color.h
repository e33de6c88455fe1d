/*
 * Holds an RGBA colour as a plain value whose operations return new colours and can run at compile
 * time. Channels are not clamped.
 */
#pragma once
#include <cstdint>

namespace engine {

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float ar, float ag, float ab, float aa = 1) : r(ar), g(ag), b(ab), a(aa) {}

  // Reads 0xRRGGBB and ignores the top eight bits: 0xff8000 gives about (1, 0.502, 0).
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f, float(rgb & 0xff) / 255.f, alpha};
  }
  // A t outside 0..1 extrapolates beyond the two colours.
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Transparent white, so a Lerp from here to White changes alpha alone.
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

}  // namespace engine
