#include "platform/gl/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/TextMeasure.h"
#include "platform/render/TextureStore.h"

namespace engine {
namespace {

constexpr int maxQuads = 16384;  // 16-bit indices
// Quads that are not shapes get a region so large that every pixel is inside.
constexpr float everywhere = 1e4f, noOutline = 3e4f;

const char* const vertexSource = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec2 aLocal;
attribute vec3 aBox;
attribute vec4 aCut;
uniform vec2 uViewport;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vLocal;
varying vec3 vBox;
varying vec4 vCut;
void main() {
  gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vBox = aBox;
  vCut = aCut;
}
)";

// One branch-free distance for every shape (software rasterisers run both sides of a branch):
// a rounded box (vBox: half size, corner radius; a circle is a box rounded all the way), cut by a
// slanted edge mirrored into every quadrant (vCut.xyz: normal and offset; the hexagon's sides), and
// hollowed to an outline of thickness vCut.w. Distances are in pixels, so the edge fades over one pixel.
// Squared pixel distances of big shapes overflow 16-bit floats, so high precision is taken where offered.
const char* const fragmentSource = R"(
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
varying vec2 vLocal;
varying vec3 vBox;
varying vec4 vCut;
void main() {
  vec2 p = abs(vLocal);
  vec2 q = p - vBox.xy + vBox.z;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
  d = max(d, dot(p, vCut.xy) - vCut.z);
  d = max(d, -d - vCut.w);
  vec4 t = texture2D(uTexture, vUv);
  vec4 texel = mix(vec4(1.0, 1.0, 1.0, t.a), t, uRgba);
  gl_FragColor = vColor * texel * vec4(1.0, 1.0, 1.0, clamp(0.5 - d, 0.0, 1.0));
}
)";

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

unsigned Link(unsigned vertex, unsigned fragment) {
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  const char* const names[] = {"aPos", "aUv", "aColor", "aLocal", "aBox", "aCut"};
  for (GLuint i = 0; i < 6; ++i) glBindAttribLocation(program, i, names[i]);
  glLinkProgram(program);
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

bool AxisAligned(const Affine2& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

}  // namespace

GlRenderer::GlRenderer() {
  vertices_.reserve(std::size_t(maxQuads) * 4);
  const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex && fragment) {
    program_ = Link(vertex, fragment);
  } else {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
  }
  if (!program_) return;
  viewportUniform_ = glGetUniformLocation(program_, "uViewport");
  rgbaUniform_ = glGetUniformLocation(program_, "uRgba");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

  std::vector<GLushort> indices(std::size_t(maxQuads) * 6);
  for (std::size_t q = 0; q < std::size_t(maxQuads); ++q) {
    const auto base = GLushort(q * 4);
    const GLushort quad[6] = {base, GLushort(base + 1), GLushort(base + 2), base, GLushort(base + 2), GLushort(base + 3)};
    std::copy(quad, quad + 6, indices.begin() + std::ptrdiff_t(q * 6));
  }
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &vertexBuffer_);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, GlyphAtlas::size, GlyphAtlas::size, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
}

GlRenderer::~GlRenderer() {
  for (const TextureSlot& slot : textures_)
    if (slot.name) glDeleteTextures(1, &slot.name);
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (program_) glDeleteProgram(program_);
}

void GlRenderer::Draw(const DrawList& list) {
  drawCalls_ = 0;
  const int width = Screen::width(), height = Screen::height();
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(barColor_.r, barColor_.g, barColor_.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!ok()) return;

  // Canvases reach beyond the reference rectangle to the screen's edges.
  const Vec2 low = Camera::CanvasToScreen({0, 0});

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(viewportUniform_, float(width), float(height));
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  glEnableVertexAttribArray(4);
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, localX)));
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, box)));
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, cut)));

  currentTexture_ = atlasTexture_;
  currentRgba_ = false;
  const float scale = Camera::CanvasScale();
  const Affine2 canvasToScreen{scale, 0, 0, scale, low.x, low.y};
  for (const DrawItem& item : list.items()) {
    const Affine2 toScreen = canvasToScreen * item.xf;
    switch (item.kind) {
      case DrawItem::Kind::Shape: DrawShapeItem(item, toScreen); break;
      case DrawItem::Kind::Texture: DrawTextureItem(item, toScreen); break;
      case DrawItem::Kind::Text:
        if (item.shadowColor.a > 0) DrawTextItem(item, toScreen, item.shadowOffset, item.shadowColor);
        DrawTextItem(item, toScreen, {0, 0}, item.color);
        break;
    }
  }
  Flush();
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawShapeItem(const DrawItem& item, const Affine2& toScreen) {
  if (item.color.a <= 0) return;
  const bool ring = item.shape == DrawShape::Ring || item.shape == DrawShape::HexagonRing;
  const float param = item.shape == DrawShape::RoundedRect || ring ? item.cornerRadius : 0.f;
  if (ring && param <= 0) return;
  Use(atlasTexture_, false);
  EmitShape(toScreen, {0, 0}, item.size, item.color, item.shape, param);
}

void GlRenderer::DrawTextureItem(const DrawItem& item, const Affine2& toScreen) {
  if (item.color.a <= 0) return;
  const unsigned texture = TextureFor(item.texture);
  if (!texture) return;
  Use(texture, true);
  const Vec2 corners[4] = {toScreen.Apply({0, 0}), toScreen.Apply({item.size.x, 0}), toScreen.Apply(item.size),
                           toScreen.Apply({0, item.size.y})};
  EmitQuad(corners, 0, 0, 1, 1, item.color);
}

void GlRenderer::DrawTextItem(const DrawItem& item, const Affine2& toScreen, Vec2 offset, Color color) {
  if (color.a <= 0 || item.text.empty() || !(item.fontSize > 0)) return;
  Use(atlasTexture_, false);
  const float size = item.fontSize;
  const bool bold = item.bold;
  const float pixelSize = size * toScreen.ApplyVector({0, 1}).Magnitude();
  const int bucket = GlyphAtlas::Bucket(pixelSize);
  const float unitsPerTexel = size / float(bucket);
  const bool snap = AxisAligned(toScreen);

  const int lines = TextMeasure::LineCount(item.text);
  const float lineHeight = TextMeasure::LineHeight(size, bold);
  const float ascent = TextMeasure::Ascent(size, bold), descent = TextMeasure::Descent(size, bold);
  const float block = float(lines - 1) * lineHeight + ascent + descent;
  float baseline = item.valign == TextVAlign::Top      ? item.size.y - ascent
                   : item.valign == TextVAlign::Bottom ? descent + float(lines - 1) * lineHeight
                                                       : (item.size.y + block) / 2 - ascent;
  baseline += offset.y;

  std::size_t pos = 0;
  do {
    std::size_t measured = pos;
    const float width = TextMeasure::Line(item.text, measured, size, bold, [](GlyphRef, float) {});
    const float start = offset.x + (item.align == TextAlign::Left     ? 0.f
                                    : item.align == TextAlign::Right ? item.size.x - width
                                                                      : (item.size.x - width) / 2);
    TextMeasure::Line(item.text, pos, size, bold, [&](GlyphRef ref, float pen) {
      const AtlasGlyph* glyph = atlas_.Get(ref, bucket);
      if (!glyph) {
        Flush();
        atlas_.Reset();
        glyph = atlas_.Get(ref, bucket);
      }
      if (!glyph || glyph->width == 0) return;
      const Vec2 topLeft{start + pen + float(glyph->left) * unitsPerTexel, baseline + float(glyph->top) * unitsPerTexel};
      const Vec2 extent{float(glyph->width) * unitsPerTexel, float(glyph->height) * unitsPerTexel};
      if (snap) {
        // Whole-pixel placement keeps glyphs rasterised at their on-screen size crisp.
        const Vec2 p = toScreen.Apply(topLeft);
        const float x = std::round(p.x), y = std::round(p.y);
        const float w = extent.x * toScreen.a, h = extent.y * toScreen.d;
        const Vec2 corners[4] = {{x, y - h}, {x + w, y - h}, {x + w, y}, {x, y}};
        EmitQuad(corners, glyph->u0, glyph->v1, glyph->u1, glyph->v0, color);
      } else {
        const Vec2 corners[4] = {toScreen.Apply({topLeft.x, topLeft.y - extent.y}),
                                 toScreen.Apply({topLeft.x + extent.x, topLeft.y - extent.y}),
                                 toScreen.Apply({topLeft.x + extent.x, topLeft.y}), toScreen.Apply(topLeft)};
        EmitQuad(corners, glyph->u0, glyph->v1, glyph->u1, glyph->v0, color);
      }
    });
    if (item.underline && width > 0) {
      const float pixel = 1.f / std::max(1e-6f, toScreen.ApplyVector({0, 1}).Magnitude());
      const float thickness = std::max(size * 0.05f, pixel);
      EmitShape(toScreen, {start, baseline - size * 0.08f - thickness / 2}, {width, thickness}, color, DrawShape::Rect, 0);
    }
    baseline -= lineHeight;
  } while (pos < item.text.size());
}

void GlRenderer::EmitShape(const Affine2& toScreen, Vec2 origin, Vec2 size, Color color, DrawShape shape, float param) {
  const Vec2 axisX = toScreen.ApplyVector({size.x, 0});
  const Vec2 axisY = toScreen.ApplyVector({0, size.y});
  const float w = axisX.Magnitude(), h = axisY.Magnitude();
  if (!(w > 1e-4f) || !(h > 1e-4f)) return;
  const float halfW = w / 2, halfH = h / 2, shorter = std::min(halfW, halfH);
  const float radiusOrWidth = std::min(param * std::min(w / std::abs(size.x), h / std::abs(size.y)), shorter);
  float box[3] = {halfW, halfH, 0};
  float cut[4] = {0, 0, everywhere, noOutline};
  // Ellipses are drawn as circles in coordinates squeezed along the longer axis.
  Vec2 squeeze{1, 1};
  switch (shape) {
    case DrawShape::Rect: break;
    case DrawShape::RoundedRect: box[2] = radiusOrWidth; break;
    case DrawShape::Ring: cut[3] = radiusOrWidth; [[fallthrough]];
    case DrawShape::Circle:
      squeeze = {shorter / halfW, shorter / halfH};
      box[0] = box[1] = box[2] = shorter;
      break;
    case DrawShape::HexagonRing: cut[3] = radiusOrWidth; [[fallthrough]];
    case DrawShape::Hexagon: {
      // The side from the top tip (0, halfH) to the shoulder (halfW, halfH / 2).
      const Vec2 side{halfH / 2, halfW};
      const Vec2 normal = side / side.Magnitude();
      cut[0] = normal.x, cut[1] = normal.y, cut[2] = halfH * normal.y;
      break;
    }
  }
  // One pixel of margin so the soft edge is not cut off by the quad.
  const Vec2 ux = axisX / w * (halfW + 1), uy = axisY / h * (halfH + 1);
  const Vec2 centre = toScreen.Apply(origin + size / 2);
  const Vec2 corners[4] = {centre - ux - uy, centre + ux - uy, centre + ux + uy, centre - ux + uy};
  const float lx = (halfW + 1) * squeeze.x, ly = (halfH + 1) * squeeze.y;
  const Vec2 local[4] = {{-lx, -ly}, {lx, -ly}, {lx, ly}, {-lx, ly}};
  if (vertices_.size() + 4 > vertices_.capacity()) Flush();
  const Vec2 white = atlas_.whiteUv();
  const std::uint8_t c[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  for (int i = 0; i < 4; ++i)
    vertices_.push_back({corners[i].x, corners[i].y, white.x, white.y, {c[0], c[1], c[2], c[3]}, local[i].x, local[i].y,
                         {box[0], box[1], box[2]}, {cut[0], cut[1], cut[2], cut[3]}});
}

void GlRenderer::EmitQuad(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1, Color color) {
  if (vertices_.size() + 4 > vertices_.capacity()) Flush();
  const std::uint8_t c[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  const float u[4] = {u0, u1, u1, u0};
  const float v[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i)
    vertices_.push_back({corners[i].x, corners[i].y, u[i], v[i], {c[0], c[1], c[2], c[3]}, 0, 0,
                         {everywhere, everywhere, 0}, {0, 0, everywhere, noOutline}});
}

void GlRenderer::Use(unsigned texture, bool rgba) {
  if (texture == currentTexture_ && rgba == currentRgba_) return;
  Flush();
  currentTexture_ = texture;
  currentRgba_ = rgba;
}

void GlRenderer::Flush() {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, currentTexture_);
  if (currentTexture_ == atlasTexture_ && atlas_.dirtyBegin() != atlas_.dirtyEnd()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas_.dirtyBegin(), GlyphAtlas::size, atlas_.dirtyEnd() - atlas_.dirtyBegin(),
                    GL_ALPHA, GL_UNSIGNED_BYTE,
                    atlas_.pixels() + std::ptrdiff_t(atlas_.dirtyBegin()) * GlyphAtlas::size);
    atlas_.MarkClean();
  }
  glUniform1f(rgbaUniform_, currentRgba_ ? 1.f : 0.f);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  vertices_.clear();
}

unsigned GlRenderer::TextureFor(int id) {
  const TextureStore::Texture* t = TextureStore::Get(id);
  if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() < std::size_t(t->width) * std::size_t(t->height) * 4)
    return 0;
  if (std::size_t(id) >= textures_.size()) textures_.resize(std::size_t(id) + 1);
  TextureSlot& slot = textures_[std::size_t(id)];
  if (slot.name && slot.version == t->version) return slot.name;
  if (t->width > maxTextureSize_ || t->height > maxTextureSize_) {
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, slot.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
  slot.version = t->version;
  return slot.name;
}

}  // namespace engine
