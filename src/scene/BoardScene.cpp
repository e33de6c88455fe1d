/*
 * Assembles the playing board and the queued piece under the game canvas and wires their
 * components together. BuildUnfilled creates the nodes, then the GameController, then the queue
 * and the pool, which both read from the controller; FillTiles and FillCells afterwards stock the
 * pool through the returned references. Fields turns the authored board table into centred board
 * shapes, computed once and shared by every caller.
 */
#include "scene/BoardScene.h"

#include <algorithm>
#include <limits>

#include "actions/QueueCellController.h"
#include "board/GameController.h"
#include "board/GenerateField.h"
#include "board/Pool.h"
#include "board/model/FieldLayout.h"
#include "board/model/UnlockedValues.h"
#include "data/BoardTable.h"
#include "hud/BoardFit.h"
#include "hud/ComponentSetup.h"
#include "hud/FingerTouchArea.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scene/BoardLook.h"
#include "scene/BoardTemplates.h"
#include "scene/UiBuilder.h"
#include "tween/UITweenRectPosition.h"
#include "tween/UITweenRotation.h"
#include "tween/UITweenScale.h"

namespace Zellory {

using namespace engine;

namespace {

constexpr Vec2 boardPosition{0, 60};
constexpr Vec2 boardSize{1080, 1100};
constexpr Vec2 queueHome{0, 250};  // from the bottom of the canvas

// The anchored position of (0, 0) that centres the board's positions in the holder.
Vec3 CentredStart(const std::string& text) {
  // The bounds are taken over cell centres, and the negated middle of those bounds is the answer.
  // Two cells at i = 0 and i = 1 in row 0 lie at x = 48 and x = 144, so the start is x = -96 and
  // they end up at -48 and 48.
  const Grid<int> grid = FieldLayout::Parse(text);
  // Each minimum starts at the largest float and each maximum at its negative, so the first
  // occupied cell replaces all four.
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (std::size_t i = 0; i < grid.size(); ++i)
    for (std::size_t j = 0; j < grid[i].size(); ++j) {
      if (grid[i][j] == 0) continue;
      // Columns are 96 apart and even rows sit half a column, 48 units, further right, which makes
      // the hexagons interlock. A change to the spacing has to be made here and in whatever places
      // the cells.
      const float x = 96.f * static_cast<float>(i) + ((j & 1) == 0 ? 48.f : 0.f);
      const float y = 84.f * static_cast<float>(j);
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  // The bounds are still crossed when the text held no occupied cell; the zero vector is returned
  // instead of a sum of the extreme starting values.
  if (minX > maxX) return {};
  return {-(minX + maxX) / 2, -(minY + maxY) / 2, 0};
}

// Makes a picture centred on its parent that starts hidden; BuildUnfilled uses it for the tutorial
// marker and the lock.
SceneObject& Overlay(SceneObject& parent, std::string name, Vec2 size, const Picture& picture, Color color) {
  SceneObject& o = UiBuilder::Node(parent, std::move(name), {0, 0}, size);
  UiBuilder::AddImage(o, picture, color);
  o.SetActive(false);
  return o;
}

// Puts the drag controller and its three tweens on the holder, but the touch circle and the turn
// arrow on the moving node. As siblings of the holder, these two do not turn or shrink with it,
// while they still travel with the moving node.
QueueCellController& BuildQueue(SceneObject& moving, SceneObject& holder, const BoardSounds& sounds,
                                const GameController& controller) {
  QueueCellController& queue = holder.AddComponent<QueueCellController>();
  UITweenRotation& turn = holder.AddComponent<UITweenRotation>();
  turn.duration = 0.15f;
  UITweenRectPosition& back = holder.AddComponent<UITweenRectPosition>();
  back.local = false;
  back.duration = 0.2f;
  UITweenScale& shrink = holder.AddComponent<UITweenScale>();
  // Both scales are read once, here, so the controller's nextCellScale must have its final value
  // before this function runs.
  shrink.from = queue.MoveCellScale;
  shrink.to = controller.nextCellScale;
  shrink.duration = 0.2f;
  // The piece takes touches well around its hexagons, at least a fingertip wide.
  SceneObject& touch = UiBuilder::Node(moving, "TouchArea", {0, 0}, {0, 0});
  // Fully transparent: the circle exists to be touched, not seen. Its node has no size of its own;
  // the reach comes from the diameter below.
  UiBuilder::AddImage(touch, UiBuilder::ShapePicture(DrawShape::Circle), Color::Clear());
  FingerTouchArea& area = touch.AddComponent<FingerTouchArea>();
  area.diameter = 230;
  area.onUp = &queue;
  area.onBeginDrag = &queue;
  area.onDrag = &queue;
  area.onEndDrag = &queue;
  // A turn arrow beside a two-hexagon piece; pressing it turns the piece as a tap on the piece does.
  SceneObject& indicator = UiBuilder::Node(moving, "Rotate", {185, 0}, {84, 84});
  UiBuilder::AddImage(indicator, UiBuilder::Icon("\u21BB", BoardLook::rotateGlyph), BoardLook::rotateIcon);
  UiBuilder::AddButton(indicator).onClick.Add(&queue, &QueueCellController::Rotate);
  indicator.SetActive(false);
  queue.onClickTweenRotation = &turn;
  queue.onChangeRectPosition = &back;
  queue.onScale = &shrink;
  queue.rotation = &indicator;
  queue.sfxRotate = sounds.rotate;
  return queue;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference kept in
// BoardSceneRefs does not dangle.
const Field& BoardScene::Fields() {
  static const Field field = [] {
    Field f;
    for (std::size_t k = 0; k < BoardTable::count; ++k) {
      const BoardTable::Row& row = BoardTable::rows[k];
      FieldType type;
      type.name = std::string(row.name);
      // The row number becomes the shape, so the rows of BoardTable must stand in the order of the
      // Shape enum.
      type.shape = static_cast<Shape>(k);
      type.field = std::string(row.layout);
      type.startPosition = CentredStart(type.field);
      // The same offset CentredStart gives for a single cell at (0, 0), whose centre lies at x =
      // 48.
      type.nextCellStartPosition = {-48, 0, 0};
      type.cellsToSpawn = row.cellsToSpawn;
      Picture preview = UiBuilder::ShapePicture(DrawShape::Hexagon);
      // There are seven faces, so the colours repeat after seven boards: row 7 takes faces[0]
      // again, row 8 faces[1].
      preview.tint = BoardLook::faces[k % BoardLook::faces.size()];
      type.fieldView = preview;
      f.fields.push_back(std::move(type));
    }
    return f;
  }();
  return field;
}

// Runs the three steps in one go. The pool must have its templates and holders from BuildUnfilled
// before either fill step can create anything.
BoardSceneRefs BoardScene::Build(SceneObject& gameCanvas, const BoardSounds& sounds) {
  const BoardSceneRefs refs = BuildUnfilled(gameCanvas, sounds);
  FillTiles(refs);
  FillCells(refs);
  return refs;
}

BoardSceneRefs BoardScene::BuildUnfilled(SceneObject& gameCanvas, const BoardSounds& sounds) {
  // The board area grows or shrinks the board into the space between the top bar and the booster row.
  SceneObject& area = UiBuilder::Node(gameCanvas, "BoardArea", {0, 0}, boardSize);
  SceneObject& board = UiBuilder::Node(area, "Board", boardPosition, boardSize);
  SceneObject& tiles = UiBuilder::Fill(board, "Field");
  SceneObject& cells = UiBuilder::Fill(board, "Cells");
  SceneObject& hammers = UiBuilder::Fill(board, "Hammers");
  SceneObject& marker = Overlay(board, "TutorialCell", BoardLook::cellSize * 1.15f,
                                UiBuilder::ShapePicture(DrawShape::HexagonRing, 8), BoardLook::tutorialMarker);
  // The beat starts whenever the marker is enabled, so activating the marker is enough to set it
  // pulsing.
  UITweenScale& beat = marker.AddComponent<UITweenScale>();
  beat.to = {1.15f, 1.15f, 1};
  beat.duration = 0.45f;
  beat.playMode = UITweenBase::PlayMode::PING_PONG;
  beat.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
  SceneObject& lock =
      Overlay(board, "Locked", boardSize, UiBuilder::ShapePicture(DrawShape::RoundedRect, 40), BoardLook::lock);

  SceneObject& moving = UiBuilder::Node(gameCanvas, "NextCellMoving", queueHome, {400, 200}, {0.5f, 0});
  SceneObject& holder = UiBuilder::Node(moving, "NextField", {0, 0}, {0, 0});
  UITweenRectPosition& away = moving.AddComponent<UITweenRectPosition>();
  away.local = false;
  away.from = Vec3(queueHome);
  // At x = 760 the 400-unit-wide node spans 560 to 960, wholly to the right of the board area's
  // half width of 540. The shrink below has the same duration, so the two end together when
  // started together.
  away.to = {760, queueHome.y, 0};
  away.duration = 0.35f;
  UITweenScale& fade = moving.AddComponent<UITweenScale>();
  fade.to = {0.3f, 0.3f, 1};
  fade.duration = 0.35f;

  // The controller comes before the queue and the pool: BuildQueue reads its nextCellScale, and
  // the cell template keeps the address of its values.
  GameController& controller = board.AddComponent<GameController>();
  controller.values = UnlockedValues::table;
  controller.probabilities = UnlockedValues::weights;
  controller.nextFieldHolder = &holder;
  controller.cellHolder = &cells;
  controller.tutorialCell = &marker;
  controller.lockedImage = &lock;
  controller.explosion = BoardTemplates::Explosion(true);
  controller.explosion_simple = BoardTemplates::Explosion(false);
  controller.holder = &board;
  controller.clearCells = sounds.clear;
  controller.undoTurn = sounds.undo;
  controller.onAppearSfx = sounds.appear;
  controller.nextCellMoving = &away;
  controller.onScale = &fade;
  // The piece starts at the scale on which the queue's shrink tween ends, so there is no jump when
  // that tween finishes.
  holder.transform().localScale(controller.nextCellScale);
  QueueCellController& queue = BuildQueue(moving, holder, sounds, controller);
  BoardFit& fit = area.AddComponent<BoardFit>();
  fit.topReserve = 330;
  fit.bottomReserve = 420;
  fit.sideMargin = 24;
  fit.largest = 1.3f;
  fit.board = &board.transform();
  fit.queue = &queue;

  Pool& pool = board.AddComponent<Pool>();
  // The template holds a pointer to controller.values, not a copy. Controller and pool sit on the
  // same board object, and the vector must stay in place as long as cells use it.
  pool.cell = BoardTemplates::Cell(controller.values, sounds);
  pool.ground = BoardTemplates::Tile();
  pool.hammer = BoardTemplates::HammerMarker();
  pool.glowdust = BoardTemplates::Dust();
  pool.fielHolder = &tiles;
  pool.cellsHolder = &cells;
  pool.hammerHolder = &hammers;
  return {controller, pool, queue, board, moving, holder, Fields()};
}

// Made up front, so building a board or dealing a piece creates no object during play.
void BoardScene::FillTiles(const BoardSceneRefs& refs) { refs.pool.CreateTiles(); }

void BoardScene::FillCells(const BoardSceneRefs& refs) {
  refs.pool.CreateMoreCells();
  // One look for the numbers of every cell, the idle ones too: a light rim under the dark digits
  // lifts them off the paler faces.
  ComponentSetup& look = refs.pool.cellsHolder->AddComponent<ComponentSetup>();
  // These are the same two constants the cell template gives its label shadow. Both must be set
  // before AddShadowsToText, which in turn comes after the pool's cells exist so that it can reach
  // them.
  look.shadowColor = BoardLook::labelShadow;
  look.shadowDistance = BoardLook::labelShadowDistance;
  look.AddShadowsToText();
}

}  // namespace Zellory
