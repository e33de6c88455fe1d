#include "scene/ScreensMain.h"

#include <string>

#include "board/Shape.h"
#include "data/BoardTable.h"
#include "flow/ModeButton.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

constexpr std::size_t gridColumns = 3;
constexpr float columnStep = 330;
constexpr float rowStep = 270;
constexpr std::array<std::uint32_t, 6> hexColors{0x3a86ff, 0x2ec4b6, 0xf4d35e, 0xff9f43, 0xff6b6b, 0xa78bfa};

void Backdrop(SceneObject& screen) {
  SceneObject& bg = UiBuilder::Fill(screen, "BgHome");
  constexpr struct {
    Vec2 position;
    float size;
    std::uint32_t color;
  } hexes[] = {{{-420, 820}, 260, 0x3a86ff}, {{430, 700}, 200, 0x2ec4b6},  {{-470, -760}, 220, 0xf4d35e},
               {{460, -860}, 300, 0xff6b6b}, {{-120, 900}, 120, 0xa78bfa}, {{250, 880}, 90, 0xf4d35e}};
  int k = 0;
  for (const auto& h : hexes) {
    SceneObject& o = UiBuilder::Node(bg, "Hex" + std::to_string(k++), h.position, {h.size * 0.87f, h.size});
    UiBuilder::AddImage(o, UiBuilder::ShapePicture(DrawShape::Hexagon), Color::Hex(h.color, 0.12f)).raycastTarget =
        false;
  }
}

ScreensScene::BoardSlot BoardCell(SceneObject& grid, std::size_t index, Vec2 position) {
  const BoardTable::Row& row = BoardTable::rows[index];
  const std::string key(row.key);
  Button& play = S::TextButton(grid, "ModeButton_" + key, "", position, {300, 240}, S::panel);
  SceneObject& cell = play.gameObject();
  SceneObject& hex = UiBuilder::Node(cell, "Icon", {0, 28}, {104, 120});
  UiBuilder::AddImage(hex, UiBuilder::ShapePicture(DrawShape::Hexagon), Color::Hex(hexColors[index % hexColors.size()]))
      .raycastTarget = false;
  S::Label(cell, "Title", row.name, {0, -78}, {280, 60}, 40, S::text);
  Button& reset = S::IconButton(cell, "ResetButton_" + key, "\u21BA", {118, 88}, 72, S::slate);
  const Shape shape = static_cast<Shape>(index);
  ModeButton& playMode = cell.AddComponent<ModeButton>();
  playMode.thisShape = shape;
  playMode.thisAction = ActionButton::Play;
  ModeButton& resetMode = reset.gameObject().AddComponent<ModeButton>();
  resetMode.thisShape = shape;
  resetMode.thisAction = ActionButton::Reset;
  return {row.key, &playMode, &resetMode};
}

}  // namespace

void ScreensMain::Build(SceneObject& canvas, UIController& ui, ScreensScene::Screens& out) {
  SceneObject& screen = UiBuilder::Fill(canvas, "MainScreen");
  Backdrop(screen);
  S::Label(screen, "Title", "Zellory", {0, 700}, {1000, 220}, 176, S::gold);
  S::Label(screen, "Subtitle", "Merge the numbers. Choose a board.", {0, 560}, {1000, 70}, 44, S::muted);

  SceneObject& online = UiBuilder::Node(screen, "ButtonsGridPositionOnline", {0, -60}, {1000, 1100});
  SceneObject& grid = UiBuilder::Node(screen, "ButtonsGrid", {0, -40}, {1000, 1100});
  // Rows of three, the last row centred.
  const std::size_t lastRowStart = (ScreensScene::boardCount - 1) / gridColumns * gridColumns;
  for (std::size_t k = 0; k < ScreensScene::boardCount; ++k) {
    const std::size_t inRow = k < lastRowStart ? gridColumns : ScreensScene::boardCount - lastRowStart;
    const float column = float(k % gridColumns) - float(inRow - 1) / 2;
    const float row = float(k / gridColumns);
    out.boards[k] = BoardCell(grid, k, {column * columnStep, 400 - row * rowStep});
  }

  // Above the advert banner along the bottom edge.
  SceneObject& homes = UiBuilder::Node(screen, "HomeButtons", {0, -740}, {1000, 160});
  S::IconButton(homes, "SettingsButton", "\u2699", {-390, 0}, 130, S::slate)
      .onClick.Add(&ui, &UIController::ShowSettings);
  S::IconButton(homes, "HelpButton", "?", {-130, 0}, 130, S::slate).onClick.Add(&ui, &UIController::ShowHelp);
  S::IconButton(homes, "SpinButton", "\u2638", {130, 0}, 130, S::gold).onClick.Add(&ui, &UIController::ShowSpin);
  S::IconButton(homes, "QuitButton", "\u2715", {390, 0}, 130, S::slate).onClick.Add(&ui, &UIController::ShowQuitDialog);

  ui.mainScreen = &screen;
  ui.buttonsGrid = &grid;
  ui.buttonsGridPositionOnline = &online;
}

}  // namespace Zellory
