#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Affine2.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/DrawShape.h"

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

// One thing to draw. Coordinates are reference canvas units (1080 x 1920, origin bottom left, y up).
// `xf` maps the item's local rectangle, whose corners are (0, 0) and `size`, to canvas units.
struct DrawItem {
  enum class Kind : std::uint8_t { Shape, Text, Texture };
  Kind kind = Kind::Shape;
  DrawShape shape = DrawShape::Rect;
  Affine2 xf{};
  Vec2 size{};
  Color color{};
  float cornerRadius = 0;  // RoundedRect radius, or outline thickness for rings; canvas units
  // Text: UTF-8, valid until the list is cleared.
  std::string_view text{};
  float fontSize = 0;  // canvas units
  bool bold = false;
  bool underline = false;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  Color shadowColor{0, 0, 0, 0};  // alpha 0: no shadow
  Vec2 shadowOffset{};            // canvas units
  // Texture: a texture registered with TextureStore, drawn over the rectangle; `uv` maps the
  // rectangle's texture coordinates (0..1) before the lookup (a turned picture).
  int texture = -1;
  Affine2 uv{};
};

// The frame's drawing, in order (back to front). Reused every frame: clearing keeps the storage.
class DrawList {
 public:
  void Clear() { items_.clear(); }
  DrawItem& Add() { return items_.emplace_back(); }
  const std::vector<DrawItem>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  void Reserve(std::size_t n) { items_.reserve(n); }
  // A hash of everything that decides the picture (items, texts, picture versions): equal
  // fingerprints mean the same picture, so an unchanged frame need not be drawn again.
  std::uint64_t Fingerprint() const;

  static constexpr float referenceWidth = 1080;
  static constexpr float referenceHeight = 1920;

 private:
  std::vector<DrawItem> items_;
};

}  // namespace engine
