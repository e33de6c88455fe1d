/*
 * Turns a draw list into batches of triangles and hands them to OpenGL. Draw walks the items in
 * order, and each one selects its texture state through Use, then appends vertices and indices
 * through the Emit methods. Use calls Flush when that state changes and Reserve calls it when the
 * batch is full, so painting order is kept while neighbours share a draw call. The bound and
 * current members mirror what the context and the pending batch hold; code that changes GL state
 * must keep them in step or later calls are wrongly skipped. The context must be current
 * throughout, destruction included.
 */
#include "platform/gl/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/ShapeOutline.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMeasure.h"
#include "platform/render/TextureStore.h"

namespace engine {
namespace {

// The highest index is 65535, so a batch can address exactly this many vertices. The index figure
// below is only a threshold for ending a batch.
constexpr std::size_t maxVertices = 65536;  // 16-bit indices
constexpr std::size_t maxIndices = maxVertices * 3;

// Shared by both programs. Positions arrive in pixels from the bottom left and map to -1..1: with
// a viewport 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
const char* const vertexSource = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uViewport;
uniform mat4 _Rotation;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
  vUv = (_Rotation * vec4(aUv, 0.0, 1.0)).xy;
  vColor = aColor;
}
)";

// Edges are soft in the geometry itself, so a shape's pixel is its colour: no texture read, which is
// most of a pixel's cost on a software renderer.
const char* const solidSource = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 vColor;
void main() {
  gl_FragColor = vColor;
}
)";

// Glyphs take their coverage from the atlas's alpha, pictures their colour. High precision keeps
// atlas coordinates exact where it is offered.
const char* const textureSource = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D uTexture;
uniform float uRgba;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vec4 t = texture2D(uTexture, vUv);
  gl_FragColor = vColor * mix(vec4(1.0, 1.0, 1.0, t.a), t, uRgba);
}
)";

// Returns 0 on failure, after logging the driver's message and deleting the shader, so the caller
// has nothing to release.
unsigned Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint done = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
  if (!done) {
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    Log::Error(std::string("Shader compile failed: ") + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Builds a program from the common vertex shader and one fragment shader, or returns 0 with the
// partial objects deleted. A failed compile was already logged by Compile.
unsigned Link(const char* fragmentSource) {
  const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  const char* const names[] = {"aPos", "aUv", "aColor"};
  // Locations take effect at link time, so they are bound before it. Fixing them to 0, 1 and 2 in
  // both programs lets the constructor set the vertex layout once for the two.
  for (GLuint i = 0; i < 3; ++i) glBindAttribLocation(program, i, names[i]);
  glLinkProgram(program);
  // An attached shader is only marked here; it is really freed together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint done = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &done);
  if (!done) {
    char info[1024] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    Log::Error(std::string("Shader link failed: ") + info);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

std::uint8_t Channel(float c) { return std::uint8_t(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); }

// Exact comparison on purpose of meaning: a rotated, skewed or mirrored matrix does not pass, so
// callers may scale by `a` and `d` alone.
bool AxisAligned(const Affine2& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

}  // namespace

GlRenderer::GlRenderer() {
  vertices_.reserve(maxVertices);
  indices_.reserve(maxIndices);
  solidProgram_ = Link(solidSource);
  textureProgram_ = Link(textureSource);
  // Leaves the buffers and the atlas texture at 0, which the destructor checks for. Draw then
  // still clears the screen but draws no items.
  if (!ok()) return;
  solidViewport_ = glGetUniformLocation(solidProgram_, "uViewport");
  textureViewport_ = glGetUniformLocation(textureProgram_, "uViewport");
  rgbaUniform_ = glGetUniformLocation(textureProgram_, "uRgba");
  rotationUniform_ = glGetUniformLocation(textureProgram_, "_Rotation");
  glUseProgram(solidProgram_);
  // The solid program's output does not depend on this uniform, so a linker may drop it; GL
  // ignores a write to the resulting location -1.
  SetRotation(glGetUniformLocation(solidProgram_, "_Rotation"), Affine2{});
  glUseProgram(textureProgram_);
  SetRotation(rotationUniform_, Affine2{});
  glUniform1i(glGetUniformLocation(textureProgram_, "uTexture"), 0);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

  glGenBuffers(1, &indexBuffer_);
  glGenBuffers(1, &vertexBuffer_);
  // The state every frame draws with, set once: the renderer is the context's only user.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one so that an opaque framebuffer stays opaque:
  // half-transparent over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 =
  // 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  // Must precede the attribute pointers, which remember the array buffer bound when they are set.
  // Flush later refills these same two buffers, so the layout stays valid.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  // Normalised, so that the bytes 0..255 reach the shader as 0..1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Reserves storage only; glyph rows are copied in by Flush as the atlas marks them dirty.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, GlyphAtlas::size, GlyphAtlas::size, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
  // Records what the calls above left bound, since Flush skips binds that these two say are in
  // place.
  boundTexture_ = atlasTexture_;
  boundProgram_ = textureProgram_;
}

GlRenderer::~GlRenderer() {
  for (const TextureSlot& slot : textures_)
    if (slot.name) glDeleteTextures(1, &slot.name);
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (solidProgram_) glDeleteProgram(solidProgram_);
  if (textureProgram_) glDeleteProgram(textureProgram_);
}

// Clears the framebuffer, then paints the items back to front in list order, batching as it goes.
void GlRenderer::Draw(const DrawList& list) {
  drawCalls_ = 0;
  const int width = Screen::width(), height = Screen::height();
  glViewport(0, 0, width, height);
  // A clear obeys the scissor box, so it is switched off to reach the whole framebuffer.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(barColor_.r, barColor_.g, barColor_.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!ok()) return;

  // Canvases reach beyond the reference rectangle to the screen's edges.
  const Vec2 low = Camera::CanvasToScreen({0, 0});
  canvasBox_ = {0, 0, width, height};
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, width, height);

  // Uniforms belong to their program and survive between frames, so they are sent only after a
  // size change. The texture program goes last, and boundProgram_ records that it is the one left
  // in use.
  if (width != viewportWidth_ || height != viewportHeight_) {
    viewportWidth_ = width;
    viewportHeight_ = height;
    glUseProgram(solidProgram_);
    glUniform2f(solidViewport_, float(width), float(height));
    glUseProgram(boundProgram_ = textureProgram_);
    glUniform2f(textureViewport_, float(width), float(height));
  }
  // The texture program's rotation and the bound program and texture stay from the last frame.
  currentTexture_ = solid;
  // Matches the empty batch at the start of a frame. currentUv_ is not reset, because it mirrors a
  // uniform that keeps its value.
  currentRgba_ = false;
  const float scale = Camera::CanvasScale();
  // Scales, then shifts by the canvas origin: with scale 2 and origin (100, 0), the canvas point
  // (10, 5) lands on pixel (120, 10).
  const Affine2 canvasToScreen{scale, 0, 0, scale, low.x, low.y};
  for (const DrawItem& item : list.items()) {
    const Affine2 toScreen = canvasToScreen * item.xf;
    switch (item.kind) {
      case DrawItem::Kind::Shape:
        DrawShapeItem(item, toScreen);
        break;
      case DrawItem::Kind::Texture:
        DrawTextureItem(item, toScreen);
        break;
      case DrawItem::Kind::Text:
        // The shadow is a full extra pass over the text, drawn first so that the text covers it.
        if (item.shadowColor.a > 0) DrawTextItem(item, toScreen, item.shadowOffset, item.shadowColor);
        DrawTextItem(item, toScreen, {0, 0}, item.color);
        break;
    }
  }
  // The last batch has no following state change to push it out.
  Flush();
  glDisable(GL_SCISSOR_TEST);
}

// An opaque rectangle on whole pixels (a screen's background) is a clear of its box: the software
// renderer fills that without shading or blending a pixel.
bool GlRenderer::ClearInstead(const DrawItem& item, const Affine2& toScreen) {
  // True means the item is dealt with, and DrawShapeItem draws nothing more. Translucent colours
  // are refused because a clear overwrites instead of blending.
  if (item.shape != DrawShape::Rect || item.color.a < 1 || !AxisAligned(toScreen)) return false;
  const Vec2 a = toScreen.Apply({0, 0}), b = toScreen.Apply(item.size);
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x), bottom = std::min(a.y, b.y),
              top = std::max(a.y, b.y);
  // Tolerates float error from the transform: 10.004 counts as pixel 10, while 10.5 needs a soft
  // edge and so goes through the triangle path.
  const auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.01f; };
  int box[4] = {int(std::round(left)), int(std::round(bottom)), int(std::round(right)), int(std::round(top))};
  // An edge outside the canvas need not be whole: the canvas cuts it there.
  if (!(whole(left) || left <= float(canvasBox_[0])) || !(whole(bottom) || bottom <= float(canvasBox_[1])) ||
      !(whole(right) || right >= float(canvasBox_[2])) || !(whole(top) || top >= float(canvasBox_[3])))
    return false;
  // Cuts the box to the canvas: a rectangle from -3.5 to 900 on a canvas 800 wide becomes 0 to
  // 800.
  for (std::size_t k = 0; k < 2; ++k) box[k] = std::max(box[k], canvasBox_[k]);
  for (std::size_t k = 2; k < 4; ++k) box[k] = std::min(box[k], canvasBox_[k]);
  // Entirely off the canvas, so there is nothing to draw and the item is done.
  if (box[2] <= box[0] || box[3] <= box[1]) return true;
  // Earlier items still waiting in the batch lie under this rectangle; without the flush they
  // would be drawn over it.
  Flush();
  glScissor(box[0], box[1], box[2] - box[0], box[3] - box[1]);
  glClearColor(item.color.r, item.color.g, item.color.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Restores the box that the following items and clears rely on.
  glScissor(canvasBox_[0], canvasBox_[1], canvasBox_[2] - canvasBox_[0], canvasBox_[3] - canvasBox_[1]);
  return true;
}

void GlRenderer::DrawShapeItem(const DrawItem& item, const Affine2& toScreen) {
  if (item.color.a <= 0 || ClearInstead(item, toScreen)) return;
  const bool ring = item.shape == DrawShape::Ring || item.shape == DrawShape::HexagonRing;
  // cornerRadius serves two purposes: the corner radius of a rounded rectangle, or the line width
  // of a ring.
  const float param = item.shape == DrawShape::RoundedRect || ring ? item.cornerRadius : 0.f;
  if (ring && param <= 0) return;
  Use(solid, false);
  EmitShape(toScreen, {0, 0}, item.size, item.color, item.shape, param);
}

void GlRenderer::DrawTextureItem(const DrawItem& item, const Affine2& toScreen) {
  if (item.color.a <= 0) return;
  // Comes before Use, because it may upload new pixels and first has to flush a batch that uses
  // the old ones.
  const unsigned texture = TextureFor(item.texture);
  if (!texture) return;
  Use(texture, true, item.uv);
  const Vec2 corners[4] = {toScreen.Apply({0, 0}), toScreen.Apply({item.size.x, 0}), toScreen.Apply(item.size),
                           toScreen.Apply({0, item.size.y})};
  // Plain 0..1 coordinates; the item's own uv matrix is applied in the vertex shader. The
  // picture's first stored row is at v = 0, the bottom edge.
  EmitQuad(corners, 0, 0, 1, 1, item.color);
}

// Lays out one pass of the text, shadow or face, and emits a quad per glyph plus any underlines.
void GlRenderer::DrawTextItem(const DrawItem& item, const Affine2& toScreen, Vec2 offset, Color color) {
  if (color.a <= 0 || item.text.empty() || !(item.fontSize > 0)) return;
  const float size = item.fontSize;
  // On-screen height in pixels, taken from the length of the transformed vertical axis so that it
  // also holds under rotation: font size 24 at scale 1.5 gives 36.
  const float pixelSize = size * toScreen.ApplyVector({0, 1}).Magnitude();
  const int bucket = GlyphAtlas::Bucket(pixelSize);
  // Converts atlas measurements back to local units. With font size 24 and bucket 36, a glyph 18
  // texels wide covers 12 units.
  const float unitsPerTexel = size / float(bucket);
  const bool snap = AxisAligned(toScreen);

  TextLayout::Walk(
      item, offset,
      [&](GlyphRef ref, float x, float baseline) {
        // Repeated for each glyph because the underline callback may have switched to solid in
        // between; when nothing changed it returns at once.
        Use(atlasTexture_, false);
        const AtlasGlyph* glyph = atlas_.Get(ref, bucket);
        if (!glyph) {
          // The atlas had no glyph to give. Pending quads still point at its present contents, so
          // they are uploaded and drawn before the reset discards them.
          Flush();
          atlas_.Reset();
          glyph = atlas_.Get(ref, bucket);
        }
        // Either the glyph is unavailable even in an emptied atlas, or it has no pixels to show.
        if (!glyph || glyph->width == 0) return;
        const Vec2 topLeft{x + float(glyph->left) * unitsPerTexel, baseline + float(glyph->top) * unitsPerTexel};
        const Vec2 extent{float(glyph->width) * unitsPerTexel, float(glyph->height) * unitsPerTexel};
        if (snap) {
          // Whole-pixel placement keeps glyphs rasterised at their on-screen size crisp.
          const Vec2 p = toScreen.Apply(topLeft);
          // Only the position is rounded, not the size, so texels line up with pixels without
          // stretching the glyph.
          const float px = std::round(p.x), py = std::round(p.y);
          const float w = extent.x * toScreen.a, h = extent.y * toScreen.d;
          const Vec2 corners[4] = {{px, py - h}, {px + w, py - h}, {px + w, py}, {px, py}};
          // v1 goes to the bottom corners and v0 to the top ones, because v0 is the glyph's upper
          // edge in the atlas.
          EmitQuad(corners, glyph->u0, glyph->v1, glyph->u1, glyph->v0, color);
        } else {
          const Vec2 corners[4] = {toScreen.Apply({topLeft.x, topLeft.y - extent.y}),
                                   toScreen.Apply({topLeft.x + extent.x, topLeft.y - extent.y}),
                                   toScreen.Apply({topLeft.x + extent.x, topLeft.y}), toScreen.Apply(topLeft)};
          EmitQuad(corners, glyph->u0, glyph->v1, glyph->u1, glyph->v0, color);
        }
      },
      [&](float start, float baseline, float width) {
        if (!item.underline || width <= 0) return;
        // The size of one screen pixel in local units, the least thickness of an underline. At
        // scale 0.5 a pixel is 2 units, so font size 20 gets 2 rather than 20 * 0.05 = 1.
        const float pixel = 1.f / std::max(1e-6f, toScreen.ApplyVector({0, 1}).Magnitude());
        const float thickness = std::max(size * 0.05f, pixel);
        Use(solid, false);
        EmitShape(toScreen, {start, baseline - size * 0.08f - thickness / 2}, {width, thickness}, color,
                  DrawShape::Rect, 0);
      });
}

// Splits the transform into unit axes and a size in pixels, so that outlines, radii and soft edges
// are all worked out in pixels whatever the item's scale.
void GlRenderer::EmitShape(const Affine2& toScreen, Vec2 origin, Vec2 size, Color color, DrawShape shape, float param) {
  const Vec2 axisX = toScreen.ApplyVector({size.x, 0});
  const Vec2 axisY = toScreen.ApplyVector({0, size.y});
  const float w = axisX.Magnitude(), h = axisY.Magnitude();
  // Written negated so that NaN is rejected too. It also protects the divisions by the lengths and
  // by `size` below.
  if (!(w > 1e-4f) || !(h > 1e-4f)) return;
  const Vec2 half{w / 2, h / 2};
  const float shorter = std::min(half.x, half.y);
  // Scaled by the smaller axis scale and capped at the shorter half side. A 100 x 40 shape at
  // scale 2 is 200 x 80 pixels, so a radius of 30 becomes min(60, 40) = 40 and the ends are round.
  const float radiusOrWidth = std::min(param * std::min(w / std::abs(size.x), h / std::abs(size.y)), shorter);
  const Vec2 centre = toScreen.Apply(origin + size / 2);
  const Vec2 ex = axisX / w, ey = axisY / h;
  ShapeOutline::Build(shape, half, shape == DrawShape::RoundedRect ? radiusOrWidth : 0.f, outline_);
  const bool ring = shape == DrawShape::Ring || shape == DrawShape::HexagonRing;
  // A ring whose line reaches the middle has no hole left, so it is drawn as a filled shape.
  if (!ring || radiusOrWidth >= shorter) {
    EmitFill(centre, ex, ey, color);
    return;
  }
  ShapeOutline::Offset(outline_, -radiusOrWidth, inner_);
  EmitBand(centre, ex, ey, color, radiusOrWidth);
}

// Returns the index of the first vertex to be added. A primitive has to claim its whole vertex
// count in one call before adding anything: a flush restarts numbering at 0, and would invalidate
// a base taken earlier.
std::uint16_t GlRenderer::Reserve(std::size_t vertexCount) {
  if (vertices_.size() + vertexCount > maxVertices || indices_.size() + vertexCount * 3 > maxIndices) Flush();
  return std::uint16_t(vertices_.size());
}

void GlRenderer::AddVertex(Vec2 p, Vec2 uv, const std::uint8_t (&color)[4], float alpha) {
  // Only alpha is scaled, with 0.5 added to round to nearest: 255 at 0.5 is stored as 128.
  vertices_.push_back(
      {p.x, p.y, uv.x, uv.y, {color[0], color[1], color[2], std::uint8_t(float(color[3]) * alpha + 0.5f)}});
}

// The polygon shrunk by half a pixel is solid; a strip out to half a pixel beyond the edge fades to
// nothing, which matches the coverage of a one-pixel soft edge.
void GlRenderer::EmitFill(Vec2 centre, Vec2 ex, Vec2 ey, Color color) {
  const std::size_t n = outline_.size();
  float shorter = 1e9f;
  for (const Vec2& p : outline_) shorter = std::min(shorter, std::max(std::abs(p.x), std::abs(p.y)));
  ShapeOutline::Offset(outline_, -std::min(0.5f, shorter), loopA_);
  ShapeOutline::Offset(outline_, 0.5f, loopB_);
  // The inner loop takes indices 0..n-1 from the base and the outer loop n..2n-1, so both offset
  // outlines must keep the outline's point count and order.
  const std::uint16_t base = Reserve(2 * n);
  const Vec2 white = atlas_.whiteUv();
  const std::uint8_t c[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  for (const Vec2& p : loopA_) AddVertex(centre + ex * p.x + ey * p.y, white, c, 1);
  for (const Vec2& p : loopB_) AddVertex(centre + ex * p.x + ey * p.y, white, c, 0);
  const auto at = [base](std::size_t k) { return std::uint16_t(base + k); };
  // A fan around the first inner point, correct only for convex outlines. Four points give (0, 1,
  // 2) and (0, 2, 3).
  for (std::size_t k = 1; k + 1 < n; ++k) indices_.insert(indices_.end(), {at(0), at(k), at(k + 1)});
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t next = (k + 1) % n;
    // Two triangles per side join the loops. The modulo closes the strip: with n = 4, side 3 uses
    // points 3, 7, 4 and 3, 4, 0.
    indices_.insert(indices_.end(), {at(k), at(n + k), at(n + next), at(k), at(n + next), at(next)});
  }
}

// Four loops from the outside in: transparent, solid, solid, transparent. A band thinner than a pixel
// is drawn fainter instead of thinner.
void GlRenderer::EmitBand(Vec2 centre, Vec2 ex, Vec2 ey, Color color, float thickness) {
  const std::size_t n = outline_.size();
  // Keeps the two solid loops from crossing. At thickness 0.4 the edge is 0.2 and they meet
  // mid-band with opacity 0.4; at thickness 3 the solid part runs from 0.5 to 2.5 pixels inside
  // the outline.
  const float edge = std::min(0.5f, thickness / 2);
  const float opacity = std::min(1.f, thickness);
  const Vec2 white = atlas_.whiteUv();
  const std::uint8_t c[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  const std::uint16_t base = Reserve(4 * n);
  ShapeOutline::Offset(outline_, 0.5f, loopA_);
  for (const Vec2& p : loopA_) AddVertex(centre + ex * p.x + ey * p.y, white, c, 0);
  // loopA_ can be reused for each loop because AddVertex has already copied its points into the
  // batch.
  ShapeOutline::Offset(outline_, -edge, loopA_);
  for (const Vec2& p : loopA_) AddVertex(centre + ex * p.x + ey * p.y, white, c, opacity);
  ShapeOutline::Offset(inner_, edge, loopA_);
  for (const Vec2& p : loopA_) AddVertex(centre + ex * p.x + ey * p.y, white, c, opacity);
  ShapeOutline::Offset(inner_, -0.5f, loopA_);
  for (const Vec2& p : loopA_) AddVertex(centre + ex * p.x + ey * p.y, white, c, 0);
  // Loops are stored one after another, n points each, and k wraps so that the last side joins the
  // first point. inner_ must therefore have as many points as outline_.
  const auto at = [base, n](std::size_t loop, std::size_t k) { return std::uint16_t(base + loop * n + k % n); };
  for (std::size_t loop = 0; loop < 3; ++loop)
    for (std::size_t k = 0; k < n; ++k)
      indices_.insert(indices_.end(), {at(loop, k), at(loop + 1, k), at(loop + 1, k + 1), at(loop, k),
                                       at(loop + 1, k + 1), at(loop, k + 1)});
}

// Corners run bottom left, bottom right, top right, top left before any rotation; (u0, v0) belongs
// to the first and (u1, v1) to the third. The two triangles share the diagonal between those.
void GlRenderer::EmitQuad(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1, Color color) {
  const std::uint16_t base = Reserve(4);
  const std::uint8_t c[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  const float u[4] = {u0, u1, u1, u0};
  const float v[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) AddVertex(corners[i], {u[i], v[i]}, c, 1);
  indices_.insert(indices_.end(), {base, std::uint16_t(base + 1), std::uint16_t(base + 2), base,
                                   std::uint16_t(base + 2), std::uint16_t(base + 3)});
}

// Declares the state for the vertices about to be added, and has to be called before they are. The
// uv matrix is ignored for solid shapes, so they never break a batch over it.
void GlRenderer::Use(unsigned texture, bool rgba, const Affine2& uv) {
  const bool sameUv = uv.a == currentUv_.a && uv.b == currentUv_.b && uv.c == currentUv_.c && uv.d == currentUv_.d &&
                      uv.tx == currentUv_.tx && uv.ty == currentUv_.ty;
  if (texture == currentTexture_ && rgba == currentRgba_ && (texture == solid || sameUv)) return;
  // The pending vertices were added for the old state, so they are drawn before any of it changes.
  Flush();
  currentTexture_ = texture;
  currentRgba_ = rgba;
  if (texture != solid && !sameUv) {
    currentUv_ = uv;
    // A uniform is written to the program in use, and the flush above may have left the solid one
    // bound.
    if (boundProgram_ != textureProgram_) glUseProgram(boundProgram_ = textureProgram_);
    SetRotation(rotationUniform_, uv);
  }
}

// The texture matrix in the column order GL expects; only its planar part is ever other than the identity.
void GlRenderer::SetRotation(int location, const Affine2& uv) {
  // Each group of four is a column, so u' = a * u + c * v + tx. With a = 0.5 and tx = 0.5, u from
  // 0..1 selects the right half, 0.5..1.
  const float columns[16] = {uv.a, uv.b, 0, 0, uv.c, uv.d, 0, 0, 0, 0, 1, 0, uv.tx, uv.ty, 0, 1};
  glUniformMatrix4fv(location, 1, GL_FALSE, columns);
}

// Brings the context in line with the batch's state, draws the batch and empties it. With nothing
// pending it returns early, so calling it is always cheap.
void GlRenderer::Flush() {
  if (vertices_.empty()) return;
  const unsigned program = currentTexture_ == solid ? solidProgram_ : textureProgram_;
  if (program != boundProgram_) glUseProgram(boundProgram_ = program);
  if (currentTexture_ != solid && currentTexture_ != boundTexture_)
    glBindTexture(GL_TEXTURE_2D, boundTexture_ = currentTexture_);
  // Runs after the bind above, so the upload reaches the atlas texture, and before the draw that
  // samples it. Just the changed rows are sent, at full width: dirty rows 32 to 48 mean 16 rows
  // starting at byte 32 * size.
  if (currentTexture_ == atlasTexture_ && atlas_.dirtyBegin() != atlas_.dirtyEnd()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas_.dirtyBegin(), GlyphAtlas::size, atlas_.dirtyEnd() - atlas_.dirtyBegin(),
                    GL_ALPHA, GL_UNSIGNED_BYTE,
                    atlas_.pixels() + std::ptrdiff_t(atlas_.dirtyBegin()) * GlyphAtlas::size);
    atlas_.MarkClean();
  }
  // The texture program is in use at this point, as a uniform write requires; 1 takes the texel's
  // colour and 0 its alpha alone.
  if (currentTexture_ != solid && currentRgba_ != rgbaSet_) {
    rgbaSet_ = currentRgba_;
    glUniform1f(rgbaUniform_, currentRgba_ ? 1.f : 0.f);
  }
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint16_t)), indices_.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  // Clearing keeps the capacity, so later batches need no new allocation for the same amount.
  vertices_.clear();
  indices_.clear();
}

// Gives the GL texture for a stored picture, creating or refreshing it when the store's version
// differs. A result of 0 tells DrawTextureItem to skip the item.
unsigned GlRenderer::TextureFor(int id) {
  const TextureStore::Texture* t = TextureStore::Get(id);
  // The upload reads width * height * 4 bytes, so a shorter buffer is refused: a 2 x 2 picture
  // needs 16.
  if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() < std::size_t(t->width) * std::size_t(t->height) * 4)
    return 0;
  if (std::size_t(id) >= textures_.size()) textures_.resize(std::size_t(id) + 1);
  TextureSlot& slot = textures_[std::size_t(id)];
  if (slot.name && slot.version == t->version) return slot.name;
  if (t->width > maxTextureSize_ || t->height > maxTextureSize_) {
    // Recording the version keeps the warning from repeating each frame. An earlier, smaller
    // upload of the same picture stays in use if there is one.
    if (slot.version != t->version)
      Log::Warning("Picture " + std::to_string(id) + " is larger than the graphics card allows; not drawn");
    slot.version = t->version;
    return slot.name;
  }
  // The texture about to change may be in the pending batch.
  if (slot.name == currentTexture_) Flush();
  if (!slot.name) {
    glGenTextures(1, &slot.name);
    glBindTexture(GL_TEXTURE_2D, slot.name);
    // No mipmaps and clamped edges: OpenGL ES 2 needs both to sample pictures whose sides are not
    // powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // The upload acts on the bound texture. Recording the bind lets a pending batch that uses
  // another texture notice the change and bind its own again in Flush.
  glBindTexture(GL_TEXTURE_2D, boundTexture_ = slot.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
  slot.version = t->version;
  return slot.name;
}

}  // namespace engine
