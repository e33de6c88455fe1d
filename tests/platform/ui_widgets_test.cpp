/*
 * Drives toggles and an input field through the engine's own pointer and key input instead of
 * calling the widgets directly. The fixture builds a canvas, places elements on it and turns
 * canvas points into screen taps. Listeners record each change, so the tests check the order of
 * notifications as well as the final state.
 */
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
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
    // Callers give the centre in canvas units from the corner, while the anchored position counts
    // from the middle of the 1080 by 1920 canvas: {300, 900} becomes {-240, -60}.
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
  // Switching to b reports a's change first, and the second tap on b reports nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"a on", "a off", "b on"}));
}

TEST_F(WidgetTest, AFocusedInputFieldTakesTypedTextAndReportsEachChange) {
  auto& o = Element("Name", {540, 900});
  auto& field = o.AddComponent<engine::InputField>();
  field.textComponent = &Make("Text", &o).AddComponent<engine::Text>();
  field.characterLimit = 4;
  std::vector<std::string> values;
  field.onValueChanged.Add(&values, [&](const std::string& v) { values.push_back(v); });
  // Typed before the field has focus, so it must be lost.
  engine_->TextInput(U'x');
  Frames(1);
  EXPECT_TRUE(field.text().empty());
  Tap({540, 900});
  // The limit of 4 admits "Zoë!" and refuses the question mark; Backspace then removes the
  // exclamation mark.
  for (char32_t c : std::u32string(U"Zoë!?")) engine_->TextInput(c);
  engine_->KeyPressed(engine::Key::Backspace);
  Frames(1);
  EXPECT_EQ(field.text(), "Zo\xC3\xAB");
  EXPECT_EQ(field.textComponent->text(), field.text());
  EXPECT_EQ(values.back(), "Zo\xC3\xAB");
  // Removes the whole letter, which is two bytes in UTF-8.
  engine_->KeyPressed(engine::Key::Backspace);
  Frames(1);
  EXPECT_EQ(field.text(), "Zo");
}

}  // namespace
