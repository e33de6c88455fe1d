#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Affine2.h"
#include "platform/core/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlyphAtlas.h"

namespace engine {

// Draws a DrawList into the current OpenGL ES 2 (or WebGL 1) context. The reference canvas is fitted
// into the framebuffer (Screen::width() x Screen::height()) and centred, the bars around it cleared.
// Shapes are triangles with a one-pixel soft border (their outline from ShapeOutline, fanned inside and
// fading to transparent across the border), drawn by a program that only writes their colour: on a
// software renderer a pixel then costs next to nothing. Text comes from a glyph atlas and pictures
// from their textures through a second program; consecutive items of one kind share a draw call.
//
// Item sizes (fontSize, cornerRadius, shadowOffset) are in the item's local units: they scale with `xf`.
class GlRenderer {
 public:
  GlRenderer();  // needs a current context; failures are logged and leave ok() false
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool ok() const { return solidProgram_ != 0 && textureProgram_ != 0; }
  void Draw(const DrawList& list);

  Color barColor() const { return barColor_; }
  void barColor(Color c) { barColor_ = c; }
  int drawCalls() const { return drawCalls_; }  // in the last Draw

 private:
  struct Vertex {
    float x, y;  // framebuffer pixels
    float u, v;
    std::uint8_t color[4];
  };
  struct TextureSlot {
    unsigned name = 0;
    std::uint32_t version = 0;
  };

  void DrawShapeItem(const DrawItem& item, const Affine2& toScreen);
  bool ClearInstead(const DrawItem& item, const Affine2& toScreen);
  void DrawTextureItem(const DrawItem& item, const Affine2& toScreen);
  void DrawTextItem(const DrawItem& item, const Affine2& toScreen, Vec2 offset, Color color);
  void EmitShape(const Affine2& toScreen, Vec2 origin, Vec2 size, Color color, DrawShape shape, float param);
  void EmitQuad(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1, Color color);
  // Room for `vertexCount` more vertices in the batch; flushes first when it is full.
  std::uint16_t Reserve(std::size_t vertexCount);
  void AddVertex(Vec2 p, Vec2 uv, const std::uint8_t (&color)[4], float alpha);
  // A filled convex polygon (the outline in pixels along the axes `ex`, `ey` from `centre`).
  void EmitFill(Vec2 centre, Vec2 ex, Vec2 ey, Color color);
  // The band between the outline and the polygon `inner_`, e.g. a ring.
  void EmitBand(Vec2 centre, Vec2 ex, Vec2 ey, Color color, float thickness);
  void Use(unsigned texture, bool rgba, const Affine2& uv = {});
  static void SetRotation(int location, const Affine2& uv);
  void Flush();
  unsigned TextureFor(int id);

  static constexpr unsigned solid = 0;  // the "texture" of shapes: none
  unsigned solidProgram_ = 0, textureProgram_ = 0, boundProgram_ = 0;
  unsigned vertexBuffer_ = 0, indexBuffer_ = 0, atlasTexture_ = 0;
  std::vector<std::uint16_t> indices_;
  std::vector<Vec2> outline_, inner_, loopA_, loopB_;  // shape outlines, reused every frame
  int solidViewport_ = -1, textureViewport_ = -1, rgbaUniform_ = -1, rotationUniform_ = -1;
  int maxTextureSize_ = 0;
  unsigned currentTexture_ = 0;
  bool currentRgba_ = false;
  Affine2 currentUv_{};  // the texture program's "_Rotation"
  // What the context holds, so a call that would not change it is left out.
  unsigned boundTexture_ = 0;
  bool rgbaSet_ = false;  // the texture program's "uRgba", 0 when linked
  int viewportWidth_ = 0, viewportHeight_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<TextureSlot> textures_;
  GlyphAtlas atlas_;
  Color barColor_ = Color::Hex(0x101014);
  int drawCalls_ = 0;
  std::array<int, 4> canvasBox_{};  // the canvas in framebuffer pixels: left, bottom, right, top
};

}  // namespace engine
