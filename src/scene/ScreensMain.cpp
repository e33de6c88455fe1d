#include "scene/ScreensMain.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/Shape.h"
#include "data/BoardTable.h"
#include "flow/ModeButton.h"
#include "hud/BoardButtonInfo.h"
#include "hud/ComponentSetup.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

constexpr std::size_t gridColumns = 3;
// Cells are 310 by 250, so these steps leave gaps of 20 between columns and 30 between rows.
constexpr float columnStep = 330;
constexpr float rowStep = 280;
// Boards take these colours in turn and start again from the first after the sixth.
constexpr std::array<std::uint32_t, 6> hexColors{0x3a86ff, 0x2ec4b6, 0xf4d35e, 0xff9f43, 0xff6b6b, 0xa78bfa};

// A small drawing of the board's shape: one hexagon per board position, fitted into `box`.
void ShapeDrawing(SceneObject& parent, std::string_view layout, Vec2 box, Color color) {
  struct Position {
    float x, y;
  };
  std::vector<Position> positions;
  float width = 0, height = 0;
  int column = 0, row = 0;
  // The layout is read column by column: a line break starts the next column, and every other
  // character moves one row up. Only '1' adds a hexagon, so blanks keep their place, and a
  // trailing line break does not widen the drawing.
  for (const char c : layout) {
    if (c == '\n') {
      ++column;
      row = 0;
      continue;
    }
    if (c == '1') {
      // Even rows sit half a column to the right; rows are 0.866 columns apart.
      const Position p{float(column) + ((row & 1) == 0 ? 0.5f : 0.f), float(row) * 0.866f};
      positions.push_back(p);
      width = std::max(width, p.x);
      height = std::max(height, p.y);
    }
    ++row;
  }
  // Width and height run between hexagon centres, so one hexagon's size is added before dividing;
  // this also keeps the divisor above zero for an empty layout. For "11\n11" in a 200 by 120 box,
  // width is 1.5 and height 0.866, so the step is min(200 / 2.5, 120 / 2.026) = 59.2.
  const float step = std::min(box.x / (width + 1.f), box.y / (height + 1.16f));
  SceneObject& drawing = UiBuilder::Node(parent, "Shape", {0, 0}, box);
  for (const Position& p : positions) {
    // Half the extent is subtracted to centre the drawing: in that example the first hexagon, at
    // (0.5, 0), lands at about (-14.8, -25.6). Sizes slightly below the spacing leave thin gaps
    // between neighbours.
    SceneObject& o = UiBuilder::Node(drawing, "Hex", {(p.x - width / 2) * step, (p.y - height / 2) * step},
                                     {step * 0.9f, step * 1.04f});
    UiBuilder::AddImage(o, UiBuilder::ShapePicture(DrawShape::Hexagon), color).raycastTarget = false;
  }
}

SceneObject& Backdrop(SceneObject& screen) {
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
    // Decoration only: it is drawn at 0.12 opacity and lets presses through.
    UiBuilder::AddImage(o, UiBuilder::ShapePicture(DrawShape::Hexagon), Color::Hex(h.color, 0.12f)).raycastTarget =
        false;
  }
  return bg;
}

ScreensScene::BoardSlot BoardCell(SceneObject& grid, UIController& ui, std::size_t index, Vec2 position) {
  const BoardTable::Row& row = BoardTable::rows[index];
  const std::string key(row.key);
  Button& play = S::TextButton(grid, "ModeButton_" + key, Caption::Raw(""), position, {310, 250}, S::panel);
  SceneObject& cell = play.gameObject();
  SceneObject& icon = UiBuilder::Node(cell, "Icon", {0, 36}, {200, 120});
  ShapeDrawing(icon, row.layout, {200, 120}, Color::Hex(hexColors[index % hexColors.size()]));
  // The table's name is the English one; the translations hold every language's.
  S::Label(cell, "Title", "board." + key, {0, -56}, {290, 50}, 38, S::text);
  Text& best = S::Label(cell, "Best", Caption::Raw(""), {0, -98}, {290, 36}, 28, S::muted);

  const Shape shape = static_cast<Shape>(index);
  ModeButton& playMode = cell.AddComponent<ModeButton>();
  playMode.thisShape = shape;
  playMode.thisAction = ActionButton::Play;
  // The reset control asks first; its mode button runs only once the player agrees.
  Button& reset = S::IconButton(cell, "ResetButton_" + key, "\u21BA", {124, 94}, 72, S::slate);
  ModeButton& resetMode = UiBuilder::Node(reset.gameObject(), "ResetAction", {0, 0}, {0, 0}).AddComponent<ModeButton>();
  resetMode.thisShape = shape;
  resetMode.thisAction = ActionButton::Reset;
  reset.onClick.Add(&ui, [&ui, &resetMode] { ui.AskReset([&resetMode] { resetMode.ChooseField(); }); });

  // The board's best game, to be watched again.
  Button& watch = S::IconButton(cell, "ReplayButton_" + key, "\u25B6", {124, -24}, 64, S::teal);
  watch.onClick.Add(&ui, [&ui, key] { ui.WatchBest(key); });

  // Big enough to read at arm's length: a tab on the button's top edge, clear of the board's drawing;
  // the reset control sits in the other top corner.
  SceneObject& mark = S::Panel(cell, "InProgress", {-52, 122}, {190, 58}, S::teal);
  S::Label(mark, "Text", "main.playing", {0, 0}, {172, 50}, 32, S::background);
  BoardButtonInfo& info = cell.AddComponent<BoardButtonInfo>();
  info.key = row.key;
  info.resetBadge = &reset.gameObject();
  info.progressMark = &mark;
  info.replayBadge = &watch.gameObject();
  info.bestText = &best;
  return {row.key, &playMode, &resetMode};
}

}  // namespace

void ScreensMain::Build(SceneObject& canvas, UIController& ui, ScreensScene::Screens& out) {
  SceneObject& screen = UiBuilder::Fill(canvas, "MainScreen");
  ui.BgHome = &Backdrop(screen);
  // The title stands off the backdrop's hexagons on a deep, low shadow.
  ComponentSetup& title = S::Label(screen, "Title", "main.title", {0, 700}, {1000, 220}, 176, S::gold)
                              .gameObject()
                              .AddComponent<ComponentSetup>();
  title.shadowColor = {0, 0, 0, 0.6f};
  title.shadowDistance = {0, -12};
  title.AddShadowsToText();
  S::Label(screen, "Subtitle", "main.subtitle", {0, 560}, {1000, 70}, 44, S::muted);

  SceneObject& online = UiBuilder::Node(screen, "ButtonsGridPositionOnline", {0, -10}, {1000, 1100});
  SceneObject& grid = UiBuilder::Node(screen, "ButtonsGrid", {0, -10}, {1000, 1100});
  // Rows of three, the last row centred.
  const std::size_t lastRowStart = (ScreensScene::boardCount - 1) / gridColumns * gridColumns;
  for (std::size_t k = 0; k < ScreensScene::boardCount; ++k) {
    const std::size_t inRow = k < lastRowStart ? gridColumns : ScreensScene::boardCount - lastRowStart;
    const float column = float(k % gridColumns) - float(inRow - 1) / 2;
    const float row = float(k / gridColumns);
    out.boards[k] = BoardCell(grid, ui, k, {column * columnStep, 400 - row * rowStep});
  }

  // Below the leaderboard button and above the advert banner along the bottom edge.
  SceneObject& homes = UiBuilder::Node(screen, "HomeButtons", {0, -772}, {1000, 140});
  S::IconButton(homes, "SettingsButton", "\u2699", {-270, 0}, 130, S::slate)
      .onClick.Add(&ui, &UIController::ShowSettings);
  S::IconButton(homes, "HelpButton", "?", {-90, 0}, 130, S::slate).onClick.Add(&ui, &UIController::ShowHelp);
  S::IconButton(homes, "SpinButton", "\u2638", {90, 0}, 130, S::gold).onClick.Add(&ui, &UIController::ShowSpin);
  S::IconButton(homes, "QuitButton", "\u2715", {270, 0}, 130, S::slate).onClick.Add(&ui, &UIController::ShowQuitDialog);

  ui.btnHomes = &homes;
  ui.mainScreen = &screen;
  ui.buttonsGrid = &grid;
  ui.buttonsGridPositionOnline = &online;
}

}  // namespace Zellory
