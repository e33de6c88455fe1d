/*
 * Runs toggles, an input field, anchored layout and draw-list building through the engine as a
 * player would meet them. The fixture sets a 1080 by 1920 screen and one canvas, Element places a
 * widget by its centre in canvas units, and Tap converts such a point to screen coordinates and
 * sends a press and a release. A frame is run after input or a change of screen size before the
 * results are checked.
 */
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {

using engine::Vec2;

class WidgetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1080, 1920, 160);
    canvas_ = &engine::Canvas::Create("Canvas", 0).gameObject();
  }
  engine::SceneObject& Element(const std::string& name, Vec2 canvasCentre) {
    auto& o = Make(name, canvas_);
    o.transform().sizeDelta({200, 100});
    // Positions count from the canvas middle at (540, 960), so a centre of (300, 900) becomes an
    // offset of (-240, -60).
    o.transform().anchoredPosition(canvasCentre - Vec2{540, 960});
    o.AddComponent<engine::Image>();
    return o;
  }
  void Tap(Vec2 canvas) {
    engine_->PointerDown(engine::Camera::CanvasToScreen(canvas));
    engine_->PointerUp(engine::Camera::CanvasToScreen(canvas));
    Frames(1);
  }
  engine::SceneObject* canvas_ = nullptr;
};

TEST_F(WidgetTest, TogglesOfAGroupExcludeEachOtherAndTheOnOneCannotBeSwitchedOff) {
  auto& group = canvas_->AddComponent<engine::ToggleGroup>();
  auto& a = Element("A", {300, 900}).AddComponent<engine::Toggle>();
  auto& b = Element("B", {700, 900}).AddComponent<engine::Toggle>();
  a.group(&group);
  b.group(&group);
  std::vector<std::string> changes;
  a.onValueChanged.Add(&changes, [&](bool on) { changes.push_back(std::string("a ") + (on ? "on" : "off")); });
  b.onValueChanged.Add(&changes, [&](bool on) { changes.push_back(std::string("b ") + (on ? "on" : "off")); });
  Tap({300, 900});
  Tap({700, 900});
  Tap({700, 900});
  EXPECT_FALSE(a.isOn());
  EXPECT_TRUE(b.isOn());
  // The first tap gives "a on". The second switches a off before it reports b on, and the third,
  // on the toggle that is already on, changes nothing and reports nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"a on", "a off", "b on"}));
}

TEST_F(WidgetTest, AFocusedInputFieldTakesTypedTextAndReportsEachChange) {
  auto& o = Element("Name", {540, 900});
  auto& field = o.AddComponent<engine::InputField>();
  field.textComponent = &Make("Text", &o).AddComponent<engine::Text>();
  field.characterLimit = 4;
  std::vector<std::string> values;
  field.onValueChanged.Add(&values, [&](const std::string& v) { values.push_back(v); });
  // Nothing has focus yet, so this letter must not reach the field.
  engine_->TextInput(U'x');
  Frames(1);
  EXPECT_TRUE(field.text().empty());
  Tap({540, 900});
  // Five characters meet a limit of 4, so "?" is refused and Backspace takes "!" away, leaving
  // "Zoë". The limit counts characters, not bytes: "Zoë!" already takes five bytes in UTF-8.
  for (char32_t c : std::u32string(U"Zoë!?")) engine_->TextInput(c);
  engine_->KeyPressed(engine::Key::Backspace);
  Frames(1);
  EXPECT_EQ(field.text(), "Zo\xC3\xAB");
  EXPECT_EQ(field.textComponent->text(), field.text());
  EXPECT_EQ(values.back(), "Zo\xC3\xAB");
  // One key press removes both bytes of the "ë".
  engine_->KeyPressed(engine::Key::Backspace);
  Frames(1);
  EXPECT_EQ(field.text(), "Zo");
}

// The scene is built before the screen's size is known; the canvas then follows the real screen and
// everything keeps to the edge it is anchored to, also through a stretched panel.
TEST_F(WidgetTest, ElementsKeepToTheirEdgesWhenTheScreenGrowsAfterTheyArePlaced) {
  auto place = [](engine::SceneObject& o, Vec2 anchor, Vec2 at) {
    // Equal anchors tie the element to a single point of its parent, so its size does not stretch
    // with the parent.
    o.transform().SetAnchors(anchor, anchor);
    o.transform().sizeDelta({100, 100});
    o.transform().anchoredPosition(at);
  };
  auto& bottom = Make("Bottom", canvas_);
  place(bottom, {0.5f, 0}, {0, 250});
  auto& middle = Make("Middle", canvas_);
  place(middle, {0.5f, 0.5f}, {0, 60});
  auto& panel = Make("Panel", canvas_);
  panel.transform().SetAnchors({0, 0}, {1, 1});
  panel.transform().sizeDelta({0, 0});
  auto& top = Make("Top", &panel);
  place(top, {0.5f, 1}, {0, -100});
  const auto canvasAt = [](const engine::SceneObject& o) {
    return engine::Camera::WorldToCanvas(o.transform().position());
  };
  struct Case {
    int width, height;
    float bottomEdge, topEdge;  // of the screen, in reference canvas units
  };
  // At 1080x2400 the screen is 480 units taller than the 1920 reference, 240 at each end, which
  // gives edges of -240 and 2160. Bottom then sits at 10 and Top at 2060, while Middle stays at
  // 960 + 60 = 1020. The shorter screen still shows the full 0 to 1920.
  for (const Case c : {Case{1080, 2400, -240, 2160}, Case{1080, 1600, 0, 1920}, Case{1080, 1920, 0, 1920}}) {
    engine::Screen::Set(c.width, c.height, 160);
    Frames(1);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(canvasAt(bottom).y, c.bottomEdge + 250, 0.01);
    EXPECT_NEAR(canvasAt(top).y, c.topEdge - 100, 0.01);
    EXPECT_NEAR(canvasAt(middle).y, 1020, 0.01);
    EXPECT_NEAR(bottom.transform().anchoredPosition().y, 250, 0.01);
  }
}

// A picture of the screen can leave objects out, with everything under them, and nothing else; the
// objects themselves stay as they were (a popup left out of a picture is not closed).
TEST_F(WidgetTest, ObjectsLeftOutOfAPictureAreNotDrawnWithTheirChildren) {
  engine::SceneObject& board = Element("Board", {540, 960});
  engine::SceneObject& popup = Element("Popup", {540, 400});
  Make("Button", &popup).AddComponent<engine::Image>();
  engine::DrawList all, without;
  engine::CanvasRenderer::Build(all);
  const std::vector<engine::SceneObject*> leftOut{&popup};
  engine::CanvasRenderer::Build(without, leftOut);
  EXPECT_EQ(all.size(), 3u);
  // Board, Popup and Button make three items; leaving Popup out takes its Button along, so Board
  // alone remains.
  ASSERT_EQ(without.size(), 1u);
  EXPECT_EQ(without.items()[0].xf.Apply({0, 0}).y, all.items()[0].xf.Apply({0, 0}).y) << "the board is drawn";
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_TRUE(board.activeSelf());
}

}  // namespace
