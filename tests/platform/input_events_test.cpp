/*
 * Checks how input reaches the scene: clicks go to the topmost button, drags to a parent that
 * handles them, the back key to components that poll for it, and points to hit areas. Pointer and
 * key calls are made on the engine, and a frame has to run before their effect is checked, which
 * is why Tap() runs one after the press and one after the release. Positions are written in canvas
 * units and turned into screen pixels by Screen().
 */
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHandlers.h"
#include "platform/physics/HitArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace {

using engine::Vec2;

// Notes its handler calls as words in the order they arrive, so a test can compare a whole gesture
// at once.
class DragProbe : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IPointerUpHandler {
 public:
  std::vector<std::string> events;
  Vec2 beginDelta{};
  void OnBeginDrag(engine::PointerEventData& d) override {
    events.push_back("begin");
    beginDelta = d.delta;
  }
  void OnDrag(engine::PointerEventData&) override { events.push_back("drag"); }
  void OnEndDrag(engine::PointerEventData&) override { events.push_back("end"); }
  void OnPointerUp(engine::PointerEventData&) override { events.push_back("up"); }
};

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(540, 960, 160);
    canvas_ = &engine::Canvas::Create("Canvas", 0).gameObject();
  }
  // A square element of 200 canvas units centred on a canvas point.
  engine::SceneObject& Element(const std::string& name, Vec2 canvasCentre, engine::SceneObject* parent = nullptr) {
    auto& o = Make(name, parent ? parent : canvas_);
    o.transform().sizeDelta({200, 200});
    // The anchored position counts from the parent's centre, which for the canvas is {540, 960}:
    // the canvas point {540, 500} becomes {0, -460}. Under another parent this offset is wrong, so
    // tests with a nested element set it to {0, 0} afterwards.
    o.transform().anchoredPosition(canvasCentre - Vec2{540, 960});
    o.AddComponent<engine::Image>();
    return o;
  }
  // The screen is half the size of the canvas, so the canvas centre {540, 960} lands on pixel
  // {270, 480}.
  static Vec2 Screen(Vec2 canvas) { return engine::Camera::CanvasToScreen(canvas); }
  void Tap(Vec2 canvas) {
    engine_->PointerDown(Screen(canvas));
    Frames(1);
    engine_->PointerUp(Screen(canvas));
    Frames(1);
  }
  engine::SceneObject* canvas_ = nullptr;
};

TEST_F(InputTest, AClickReachesTheTopmostButtonUnlessAGroupBlocksIt) {
  auto& below = Element("below", {540, 960});
  auto& belowButton = below.AddComponent<engine::Button>();
  // Added after `below` at the same place, so it lies on top and takes the click.
  auto& above = Element("above", {540, 960});
  auto& aboveButton = above.AddComponent<engine::Button>();
  int belowClicks = 0, aboveClicks = 0;
  belowButton.onClick.Add(&belowClicks, [&] { ++belowClicks; });
  aboveButton.onClick.Add(&aboveClicks, [&] { ++aboveClicks; });
  Tap({540, 960});
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 0);
  auto& group = above.AddComponent<engine::ButtonGroup>();
  // The upper button stays visible but no longer stops the pointer, so the click falls through to
  // the one below.
  group.blocksRaycasts = false;
  Tap({540, 960});
  EXPECT_EQ(belowClicks, 1);
  auto& outer = canvas_->AddComponent<engine::ButtonGroup>();
  // A group acts on buttons further down the tree: switched off on the canvas, it disables
  // `belowButton`, whose count stays at 1.
  outer.interactable = false;
  Tap({540, 960});
  EXPECT_EQ(belowClicks, 1);
  EXPECT_FALSE(belowButton.IsInteractable());
}

TEST_F(InputTest, APressBecomesADragPastTheThresholdAndItsParentHandlesIt) {
  auto& holder = Element("holder", {540, 500});
  auto& probe = holder.AddComponent<DragProbe>();
  // The piece lies under the pointer but has no drag handler, so the events climb to its parent.
  Element("piece", {540, 500}, &holder).transform().anchoredPosition({0, 0});
  engine_->events().dragThreshold(10);
  engine_->PointerDown(Screen({540, 500}));
  // Four pixels are below the threshold of ten, so the press is not yet a drag.
  engine_->PointerMove(Screen({540, 500}) + Vec2{4, 0});
  Frames(1);
  EXPECT_TRUE(probe.events.empty());
  engine_->PointerMove(Screen({540, 500}) + Vec2{30, 0});
  engine_->PointerMove(Screen({540, 500}) + Vec2{60, 0});
  engine_->PointerUp(Screen({540, 500}) + Vec2{60, 0});
  Frames(1);
  // The move that crosses the threshold gives both "begin" and "drag", and the next gives another
  // "drag". Both moves and the release came before a single frame and are still delivered one by
  // one, with "end" ahead of "up".
  EXPECT_EQ(probe.events, (std::vector<std::string>{"begin", "drag", "drag", "end", "up"}));
  // The delta is measured from the previous pointer position, not from the press: 30 - 4 = 26.
  EXPECT_FLOAT_EQ(probe.beginDelta.x, 26);
}

TEST_F(InputTest, TheBackKeyIsPressedOnlyInTheFrameItArrives) {
  // This press comes before the watcher exists and is used up by its frame.
  engine_->KeyPressed(engine::Key::Cancel);
  Frames(1);
  bool seen = false;
  struct Watch : engine::Component {
    bool* seen;
    void Update() override { *seen = *seen || engine::Input::GetKeyDown(engine::Key::Cancel); }
  };
  auto& w = Make("watch").AddComponent<Watch>();
  // The pointer has to be set before a frame runs, because Update() writes through it.
  w.seen = &seen;
  engine_->KeyPressed(engine::Key::Cancel);
  Frames(1);
  EXPECT_TRUE(seen);
  seen = false;
  Frames(1);
  EXPECT_FALSE(seen);
}

TEST_F(InputTest, HitAreasAnswerPointQueriesOnlyWhileSwitchedOn) {
  auto& tile = Make("tile");
  tile.transform().position({1, 1, 0});
  auto& area = tile.AddComponent<engine::HitArea>();
  area.SetHexagon(0.5f);
  // The point is 0.2 off the centre both ways, about 0.28 away, and lies inside. The one tried
  // below is 0.6 to the right and falls outside.
  EXPECT_EQ(engine::HitArea::OverlapPoint({1.2f, 1.2f}), &area);
  EXPECT_EQ(engine::HitArea::Raycast({1.2f, 1.2f}, {0, 0}), &area);
  EXPECT_EQ(engine::HitArea::OverlapPoint({1.6f, 1}), nullptr);
  area.enabled(false);
  EXPECT_EQ(engine::HitArea::OverlapPoint({1.2f, 1.2f}), nullptr);
}

}  // namespace

namespace {

TEST_F(InputTest, ANonInteractableButtonLetsPointerEventsReachItsParent) {
  auto& holder = Element("holder", {540, 500});
  auto& probe = holder.AddComponent<DragProbe>();
  auto& piece = Element("piece", {540, 500}, &holder);
  piece.transform().anchoredPosition({0, 0});
  auto& button = piece.AddComponent<engine::Button>();
  Tap({540, 500});
  EXPECT_TRUE(probe.events.empty());
  // While it was interactable the button kept the release to itself. Switched off, it lets the
  // event climb to the holder, which gets "up" alone because the pointer did not move.
  button.interactable = false;
  Tap({540, 500});
  EXPECT_EQ(probe.events, (std::vector<std::string>{"up"}));
}

}  // namespace
