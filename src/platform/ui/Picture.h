#pragma once
#include <string_view>

#include "platform/core/Color.h"
#include "platform/render/DrawShape.h"

namespace engine {

// What an image shows: a drawn shape, a texture, or an icon glyph, tinted by `tint`.
struct Picture {
  DrawShape shape = DrawShape::Rect;
  float cornerRadius = 0;
  Color tint = Color::White();
  int texture = -1;             // TextureStore id; -1 for none
  std::string_view glyph = {};  // UTF-8 icon drawn over the shape (static storage)
  Color glyphColor = Color::White();
  bool drawShape = true;  // false: the glyph alone

  bool operator==(const Picture&) const = default;
};

}  // namespace engine
