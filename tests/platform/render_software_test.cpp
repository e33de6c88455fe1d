/*
 * Checks the software renderer by drawing one item over a small picture and reading single pixels
 * back, and checks what sharing does on the desktop. Draw() wraps an item in a draw list and
 * returns the RGBA bytes, from which At() picks a pixel; rows count from the bottom. The share
 * test replaces the opener and the clipboard writer with recorders, so it touches neither a viewer
 * nor the real clipboard.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/Matrix4x4.h"
#include "platform/device/Clipboard.h"
#include "platform/device/Device.h"
#include "platform/device/ShareSheet.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/TextureStore.h"

namespace engine {
namespace {

// Draw() renders at this size and At() uses it as the row length, so the two must agree.
constexpr int side = 40;

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};

Pixel At(const std::vector<std::uint8_t>& rgba, int x, int y) {
  // Rows follow one another with four bytes a pixel: (35, 5) starts at (5 * 40 + 35) * 4 = 940.
  // Alpha is left out of the comparison.
  const std::size_t k = (std::size_t(y) * side + std::size_t(x)) * 4;
  return {rgba[k], rgba[k + 1], rgba[k + 2]};
}

// One item over the whole 40 x 40 picture (canvas units = pixels), on black.
std::vector<std::uint8_t> Draw(const DrawItem& item) {
  DrawList list;
  list.Add() = item;
  SoftwareRenderer renderer;
  return renderer.Render(list, side, side, Affine2{});
}

DrawItem ShapeItem(DrawShape shape, float radius = 0) {
  DrawItem item;
  item.kind = DrawItem::Kind::Shape;
  item.shape = shape;
  item.size = {side, side};
  item.color = {1, 0, 0, 1};
  // The ring cases pass their 4 through this same field.
  item.cornerRadius = radius;
  return item;
}

TEST(SoftwareRendererTest, ShapesCoverTheirInsideOnly) {
  const Pixel red{255, 0, 0}, black{0, 0, 0};
  // The black points lie just outside the curve. With radius 12 the corner arc is centred on (12,
  // 12), and the middle of pixel (1, 1) is about 14.8 away; for the circle, pixel (3, 3) is about
  // 23 from the centre against a radius of 20. The hexagon stands on a point, so it is filled at
  // the top middle and empty beside it.
  struct Case {
    const char* name;
    DrawItem item;
    int x, y;
    Pixel expected;
  } cases[] = {
      {"rect corner", ShapeItem(DrawShape::Rect), 0, 0, red},
      {"rounded corner", ShapeItem(DrawShape::RoundedRect, 12), 1, 1, black},
      {"rounded edge", ShapeItem(DrawShape::RoundedRect, 12), 20, 1, red},
      {"circle centre", ShapeItem(DrawShape::Circle), 20, 20, red},
      {"circle corner", ShapeItem(DrawShape::Circle), 3, 3, black},
      {"ring centre", ShapeItem(DrawShape::Ring, 4), 20, 20, black},
      {"ring rim", ShapeItem(DrawShape::Ring, 4), 20, 1, red},
      {"hexagon tip", ShapeItem(DrawShape::Hexagon), 20, 38, red},
      {"hexagon shoulder corner", ShapeItem(DrawShape::Hexagon), 1, 38, black},
      {"hexagon side", ShapeItem(DrawShape::Hexagon), 1, 20, red},
  };
  for (const Case& c : cases) EXPECT_EQ(At(Draw(c.item), c.x, c.y), c.expected) << c.name;
}

TEST(SoftwareRendererTest, TexturesAreStretchedAndRowsRunBottomFirst) {
  // 2 x 2: bottom row red, green; top row blue, white.
  const int id = TextureStore::Create(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  DrawItem item;
  item.kind = DrawItem::Kind::Texture;
  item.texture = id;
  item.size = {side, side};
  item.color = {1, 1, 1, 1};
  const auto rgba = Draw(item);
  // Each texel covers 20 pixels, with centres at 10 and 30. Samples at 5 and 35 lie outside that
  // span, where blending between neighbours would not change the colour.
  EXPECT_EQ(At(rgba, 5, 5), (Pixel{255, 0, 0}));
  EXPECT_EQ(At(rgba, 35, 5), (Pixel{0, 255, 0}));
  EXPECT_EQ(At(rgba, 5, 35), (Pixel{0, 0, 255}));
  EXPECT_EQ(At(rgba, 35, 35), (Pixel{255, 255, 255}));

  // Turned half round about the middle through the image's "_Rotation": every corner swaps with the
  // opposite one. The window's program applies the same matrix (tests/window).
  Material material;
  // Read from the right: the middle moves to the origin, the turn is made, and the middle moves
  // back. Without the two shifts the picture would turn about its corner. Pixel 5 reads at 0.1375,
  // which becomes 0.8625, the opposite side.
  material.SetMatrix("_Rotation", Matrix4x4::Translate({0.5f, 0.5f, 0}) * Matrix4x4::RotateZ(180) *
                                      Matrix4x4::Translate({-0.5f, -0.5f, 0}));
  // The result is dereferenced at once, so the matrix must have been set under this property's
  // name before.
  item.uv = material.GetMatrix(Material::rotationProperty)->Planar();
  const auto turned = Draw(item);
  EXPECT_EQ(At(turned, 5, 5), (Pixel{255, 255, 255}));
  EXPECT_EQ(At(turned, 35, 5), (Pixel{0, 0, 255}));
  EXPECT_EQ(At(turned, 5, 35), (Pixel{0, 255, 0}));
}

TEST(SoftwareRendererTest, TextIsDrawnInsideItsBox) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = "H";
  item.fontSize = 30;
  item.size = {side, side};
  item.color = {1, 1, 1, 1};
  const auto rgba = Draw(item);
  int lit = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) lit += At(rgba, x, y).r > 128;
  // The bounds are loose so that the check does not hang on the exact letter shape: more than 40
  // lit pixels, fewer than 800 of the 1600.
  EXPECT_GT(lit, 40);
  EXPECT_LT(lit, side * side / 2);
  EXPECT_EQ(At(rgba, 0, 0), (Pixel{0, 0, 0}));
}

TEST(DesktopShareTest, TheTextGoesToTheClipboardAndThePictureToTheViewer) {
  std::vector<std::string> opened;
  Device::SetOpener([&opened](const std::string& what) { opened.push_back(what); });
  std::string written;
  Clipboard::SetWriter([&written](const std::string& text) { written = text; });
  ShareSheet::ClearHistory();
  ShareSheet::Current().Share("I've scored 5 points\n", "/etc/hostname");
  ShareSheet::Current().Share("text alone\n", "");
  // A picture that is not there is not opened, but the text still reaches the clipboard.
  ShareSheet::Current().Share("missing picture\n", "/no/such/Screenshot.png");
  // Both recorders refer to local variables, so they are removed before the ASSERT below, which
  // can leave the test early.
  Device::SetOpener({});
  Clipboard::SetWriter({});
  EXPECT_EQ(written, "missing picture\n");
  EXPECT_EQ(opened, (std::vector<std::string>{"/etc/hostname"}));
  ASSERT_EQ(ShareSheet::History().size(), 3u);
  EXPECT_EQ(ShareSheet::History()[0].imagePath, "/etc/hostname");
  // The picture goes to the opener without being recorded as a link. The record may hold links
  // from earlier tests, so the check looks at its last entry.
  EXPECT_TRUE(Device::OpenedLinks().empty() || Device::OpenedLinks().back() != "/etc/hostname");
}

}  // namespace
}  // namespace engine
