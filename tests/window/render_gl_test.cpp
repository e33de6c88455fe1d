/*
 * Draws small lists of shapes, text and textures into a real OpenGL window and checks single
 * pixels of the result. Each test opens a window of a chosen size, fills the list in canvas units
 * (1080 x 1920, y up), renders it and samples screen pixels, either straight from the window or
 * through a PNG written and decoded again. In a 540 x 960 window one pixel is two canvas units, so
 * the expected positions are half the drawn ones.
 */
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GlTestWindow.h"
#include "platform/core/Camera.h"
#include "platform/core/Matrix4x4.h"
#include "platform/render/TextureStore.h"

using engine::Color;
using engine::DrawShape;

namespace {

// The limits are strict enough that an edge pixel blended with its background does not count as
// red.
bool IsRed(Rgba p) { return p.r > 220 && p.g < 30 && p.b < 30; }
bool IsLight(Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Matches(Rgba p, Color c) {
  // Rounds the colour to a byte and allows two steps either way: 0.5 becomes 128, so 126 to 130
  // match.
  auto near = [](int v, float f) { return std::abs(v - int(f * 255 + 0.5f)) <= 2; };
  return near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
}

TEST_F(GlTest, HexagonAndTextReachThePngFile) {
  Open(540, 960);
  // A skip raised inside Open leaves only Open, so the test has to return by itself.
  if (IsSkipped()) return;
  AddShape(DrawShape::Rect, {0, 0}, {1080, 1920}, Color::Hex(0x202040));
  // In pixels this box spans x 170 to 370 and y 600 to 830, so its middle is (270, 715), while
  // (175, 610) lies in its lower left corner.
  AddShape(DrawShape::Hexagon, {340, 1200}, {400, 460}, Color(1, 0, 0));
  engine::DrawItem& text = list_.Add();
  text.kind = engine::DrawItem::Kind::Text;
  text.text = "Zellory";
  text.fontSize = 120;
  text.bold = true;
  text.xf = engine::Affine2::Trs({140, 400}, 0, {1, 1});
  text.size = {800, 200};
  text.color = Color::White();
  renderer_->Draw(list_);
  EXPECT_EQ(renderer_->drawCalls(), 2) << "the two shapes share one batch, the text takes another";

  const auto path = std::filesystem::temp_directory_path() / ("zellory_render_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(engine::ReadbackPng(path.string()));
  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  // Removed before the checks, so that a failed assertion leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  // PNG rows run top down; the canvas is half size in this window.
  auto png_at = [&](int x, int yUp) {
    // Four bytes a pixel, as stbi_load was asked for: yUp 715 of 960 is row 244 from the top.
    const unsigned char* p = png + (std::size_t(h - 1 - yUp) * std::size_t(w) + std::size_t(x)) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(IsRed(png_at(270, 715)));
  EXPECT_FALSE(IsRed(png_at(175, 610))) << "outside the hexagon's slanted edge";
  // Counts light pixels in the text's box, x 70 to 470 and y 200 to 300. Too few would mean no
  // lettering; half of the 40000 or more would mean a filled block.
  int light = 0;
  for (int y = 200; y < 300; ++y)
    for (int x = 70; x < 470; ++x) light += IsLight(png_at(x, y));
  EXPECT_GT(light, 800);
  EXPECT_LT(light, 100 * 400 / 2);
  EXPECT_FALSE(IsLight(png_at(20, 250))) << "text is centred, the margin stays empty";
  stbi_image_free(png);
}

TEST_F(GlTest, LandscapeWindowKeepsTheCanvasCentredBetweenBars) {
  Open(960, 540);
  if (IsSkipped()) return;
  AddShape(DrawShape::Rect, {0, 0}, {1080, 1920}, Color(1, 0, 0));
  Render();
  const Color bar = renderer_->barColor();
  // Walks inwards from both sides to the first red pixel; the width bound ends the walk when
  // nothing red was drawn.
  int left = 0, right = 0;
  while (left < width_ && !IsRed(At(left, height_ / 2))) ++left;
  while (right < width_ && !IsRed(At(width_ - 1 - right, height_ / 2))) ++right;
  const float canvasWidth = 1080 * engine::Camera::CanvasScale();
  // With the canvas filling the height, the scale is 540 / 1920 = 0.28125, the canvas 303.75 wide
  // and each bar 328.125. The edge falls inside a pixel, hence the tolerance of one.
  EXPECT_NEAR(left, (float(width_) - canvasWidth) / 2, 1.0);
  EXPECT_NEAR(left, right, 1);
  EXPECT_TRUE(Matches(At(10, 10), bar));
  EXPECT_TRUE(Matches(At(width_ - 10, height_ - 10), bar));
  EXPECT_TRUE(IsRed(At(width_ / 2, 1)));
  EXPECT_TRUE(IsRed(At(width_ / 2, height_ - 2)));
}

TEST_F(GlTest, ShapesCoverWhatTheirOutlinesSay) {
  Open(540, 960);
  if (IsSkipped()) return;
  // Each shape fills the canvas rectangle (100, 100)-(500, 500): 200 x 200 pixels here.
  struct Case {
    DrawShape shape;
    float radius;
    // Whether the pixel at each sample point must be red.
    bool centre, corner, sideMiddle, nearTopTip;
  };
  const Case cases[] = {
      {DrawShape::Rect, 0, true, true, true, true},     {DrawShape::RoundedRect, 80, true, false, true, true},
      {DrawShape::Circle, 0, true, false, true, true},  {DrawShape::Ring, 40, false, false, true, true},
      {DrawShape::Hexagon, 0, true, false, true, true}, {DrawShape::HexagonRing, 40, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.shape));
    list_.Clear();
    AddShape(c.shape, {100, 100}, {400, 400}, Color(1, 0, 0)).cornerRadius = c.radius;
    Render();
    // Screen pixels: the shape spans x, y in [50, 250).
    EXPECT_EQ(IsRed(At(150, 150)), c.centre);
    // Two pixels from the left side and three below the top. The rounded corner has a radius of 40
    // pixels about (90, 210), and this point is about 53 away, so it stays empty.
    EXPECT_EQ(IsRed(At(52, 247)), c.corner);
    EXPECT_EQ(IsRed(At(53, 150)), c.sideMiddle);
    EXPECT_EQ(IsRed(At(150, 246)), c.nearTopTip);
    EXPECT_FALSE(IsRed(At(45, 150))) << "nothing outside the rectangle";
    // The soft edge: near the top, where every outline but the rectangle's is curved or slanted,
    // some pixel is only partly covered.
    bool partial = false;
    // Row 240 meets a circle of radius 100 about (150, 150) near x = 107, so scanning the left
    // half is enough to cross an edge.
    for (int x = 40; x < 150; ++x) partial |= At(x, 240).r > 40 && At(x, 240).r < 220;
    EXPECT_TRUE(partial || c.shape == DrawShape::Rect) << "anti-aliased edge";
  }
}

TEST_F(GlTest, PicturesDrawUprightAndFollowUpdates) {
  Open(540, 960);
  if (IsSkipped()) return;
  // Rows bottom first: bottom row red, top row blue.
  const int id = engine::TextureStore::Create(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
  engine::DrawItem& item = list_.Add();
  item.kind = engine::DrawItem::Kind::Texture;
  item.texture = id;
  item.xf = engine::Affine2::Trs({0, 0}, 0, {1, 1});
  item.size = {1080, 1920};
  item.color = Color::White();
  Render();
  EXPECT_TRUE(IsRed(At(270, 100)));
  EXPECT_TRUE(At(270, 860).b > 220 && At(270, 860).r < 30);

  // Turned half round about its middle by the "_Rotation" matrix, as the rays behind the wheel are.
  item.uv = (engine::Matrix4x4::Translate({0.5f, 0.5f, 0}) * engine::Matrix4x4::RotateZ(180) *
             engine::Matrix4x4::Translate({-0.5f, -0.5f, 0}))
                .Planar();
  // The turn maps v to 1 - v: 0.25 goes to -0.25, then 0.25, then 0.75, which swaps the two rows.
  Render();
  EXPECT_TRUE(IsRed(At(270, 860)));
  EXPECT_TRUE(At(270, 100).b > 220 && At(270, 100).r < 30);
  item.uv = {};

  // The item keeps its texture id while the picture shrinks from two rows to one, so white at both
  // heights shows that no old row is left.
  engine::TextureStore::Update(id, 1, 1, {255, 255, 255, 255});
  Render();
  EXPECT_TRUE(IsLight(At(270, 100)));
  EXPECT_TRUE(IsLight(At(270, 860)));
}

}  // namespace
