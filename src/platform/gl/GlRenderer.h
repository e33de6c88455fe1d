#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Affine2.h"
#include "platform/core/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlyphAtlas.h"

namespace engine {

// Draws a DrawList into the current OpenGL ES 2 (or WebGL 1) context. The reference canvas is fitted
// into the framebuffer (Screen::width() x Screen::height()) and centred, the bars around it cleared.
// Shapes are signed-distance quads with a one-pixel soft edge, text comes from a glyph atlas that also
// holds a white block for shapes, so a frame is one draw call plus one per picture texture in between.
//
// Item sizes (fontSize, cornerRadius, shadowOffset) are in the item's local units: they scale with `xf`.
class GlRenderer {
 public:
  GlRenderer();  // needs a current context; failures are logged and leave ok() false
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool ok() const { return program_ != 0; }
  void Draw(const DrawList& list);

  Color barColor() const { return barColor_; }
  void barColor(Color c) { barColor_ = c; }
  int drawCalls() const { return drawCalls_; }  // in the last Draw

 private:
  struct Vertex {
    float x, y;                // framebuffer pixels
    float u, v;
    std::uint8_t color[4];
    float localX, localY;      // pixels from the shape's centre along its axes
    float box[3];              // see the fragment shader
    float cut[4];
  };
  struct TextureSlot {
    unsigned name = 0;
    std::uint32_t version = 0;
  };

  void DrawShapeItem(const DrawItem& item, const Affine2& toScreen);
  void DrawTextureItem(const DrawItem& item, const Affine2& toScreen);
  void DrawTextItem(const DrawItem& item, const Affine2& toScreen, Vec2 offset, Color color);
  void EmitShape(const Affine2& toScreen, Vec2 origin, Vec2 size, Color color, DrawShape shape, float param);
  void EmitQuad(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1, Color color);
  void Use(unsigned texture, bool rgba);
  void Flush();
  unsigned TextureFor(int id);

  unsigned program_ = 0;
  unsigned vertexBuffer_ = 0, indexBuffer_ = 0, atlasTexture_ = 0;
  int viewportUniform_ = -1, rgbaUniform_ = -1;
  int maxTextureSize_ = 0;
  unsigned currentTexture_ = 0;
  bool currentRgba_ = false;
  std::vector<Vertex> vertices_;
  std::vector<TextureSlot> textures_;
  GlyphAtlas atlas_;
  Color barColor_ = Color::Hex(0x101014);
  int drawCalls_ = 0;
};

}  // namespace engine
