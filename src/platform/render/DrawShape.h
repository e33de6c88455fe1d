#pragma once
#include <cstdint>

namespace engine {

// Drawn shapes an image can show without a picture file.
enum class DrawShape : std::uint8_t {
  Rect,         // filled rectangle
  RoundedRect,  // rectangle with corner radius
  Circle,       // ellipse filling the rectangle
  Hexagon,      // pointy-top hexagon inscribed in the rectangle
  Ring,         // circle outline (thickness = cornerRadius)
  HexagonRing,  // pointy-top hexagon outline (thickness = cornerRadius)
};

}  // namespace engine
