#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "scene/BoardLook.h"

namespace Zellory {
namespace {

using Rgb = std::array<double, 3>;  // linear light, 0..1
using Matrix = std::array<Rgb, 3>;

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// A colour as one kind of vision sees it: the simulation matrices of Machado, Oliveira and Fernandes
// (2009) at full severity act on linear light; the result is clamped to what a screen can show.
struct Vision {
  const char* name;
  Matrix m;
};
constexpr Matrix identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const std::array<Vision, 4> visions{{
    {"normal", identity},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

Rgb Seen(engine::Color c, const Vision& v) {
  const Rgb in{ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  Rgb out{};
  for (std::size_t row = 0; row < 3; ++row) {
    double sum = 0;
    for (std::size_t k = 0; k < 3; ++k) sum += v.m[row][k] * in[k];
    out[row] = std::clamp(sum, 0.0, 1.0);
  }
  return out;
}

// Relative luminance and contrast ratio as the web content accessibility guidelines define them.
double Luminance(const Rgb& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }
double Contrast(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// CIE lightness L* (0 black .. 100 white).
double Lightness(const Rgb& c) {
  const double y = Luminance(c);
  return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

constexpr std::size_t top = BoardLook::faces.size() - 1;
engine::Color LabelOf(std::size_t value) { return value == top ? BoardLook::topLabel : BoardLook::label; }
std::string Name(std::size_t value) { return std::to_string(1 << (value + 1)); }

TEST(BoardLookTest, EveryNumberReadsOnItsCellAndEveryCellStandsOutFromAnEmptyTile) {
  for (const Vision& v : visions) {
    SCOPED_TRACE(v.name);
    for (std::size_t k = 0; k < BoardLook::faces.size(); ++k) {
      const Rgb face = Seen(BoardLook::faces[k], v);
      EXPECT_GE(Contrast(face, Seen(LabelOf(k), v)), 4.5) << "number on " << Name(k);
      EXPECT_GE(Contrast(face, Seen(BoardLook::tile, v)), 3.0) << Name(k) << " against an empty tile";
      EXPECT_GE(Contrast(face, Seen(BoardLook::marker, v)), 3.0) << "hammer marker on " << Name(k);
    }
  }
}

TEST(BoardLookTest, NeighbouringValuesDifferInLightnessForEveryVision) {
  constexpr double clearStep = 5;  // L* units
  for (const Vision& v : visions) {
    SCOPED_TRACE(v.name);
    for (std::size_t k = 0; k + 1 < BoardLook::faces.size(); ++k)
      EXPECT_GE(std::abs(Lightness(Seen(BoardLook::faces[k], v)) - Lightness(Seen(BoardLook::faces[k + 1], v))),
                clearStep)
          << Name(k) << " and " << Name(k + 1);
  }
}

}  // namespace
}  // namespace Zellory
