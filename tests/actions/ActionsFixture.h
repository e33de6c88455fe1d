/*
 * Extends the board scene with a command handler and its boosters, and offers helpers that act as
 * a player's finger. Positions go from world through canvas to screen pixels, then into the engine
 * as pointer events with a frame after each. Call the helpers after the test has started a board,
 * since they read live positions from it.
 */
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "../board/BoardFixture.h"
#include "actions/Booster.h"
#include "actions/CommandHandler.h"
#include "actions/QueueCellController.h"
#include "platform/core/Camera.h"
#include "platform/core/Transform.h"

namespace Zellory {

// The board scene with the booster handler and its three stocks, driven through the engine's pointer
// input in screen pixels.
class ActionsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    queue = game->nextFieldHolder->GetComponent<QueueCellController>();
    engine::SceneObject& bar = engine::Scene::Current().CreateObject("Boosters");
    handler = &bar.AddComponent<CommandHandler>();
    handler->hammer = &AddBooster(bar, BoosterItem::Hammer);
    handler->undo = &AddBooster(bar, BoosterItem::Undo);
    handler->bin = &AddBooster(bar, BoosterItem::Bin);
    game->undoBooster = &engine::Scene::Current().CreateObject("UndoButton").AddComponent<engine::Button>();
    // Runs one frame with the new components in place and their fields already set.
    Frame();
  }

  static Booster& AddBooster(engine::SceneObject& bar, BoosterItem item) {
    engine::SceneObject& o = engine::Scene::Current().CreateObject(std::string(EnumName(item)), &bar);
    Booster& booster = o.AddComponent<Booster>();
    booster.item = item;
    return booster;
  }

  static engine::Vec2 ScreenOf(engine::Vec3 world) {
    return engine::Camera::CanvasToScreen(engine::Camera::WorldToCanvas(world));
  }
  engine::SceneObject& Hex(std::size_t k) const { return game->nextFieldHolder->child(k); }
  engine::Vec3 HexWorld(std::size_t k) const { return Hex(k).transform().position(); }
  engine::Vec3 TileWorld(int i, int j) const { return game->TileAt(i, j)->transform().position(); }
  engine::Transform& Holder() const { return game->nextFieldHolder->transform(); }
  engine::Vec2 PieceScreen() const { return ScreenOf(HexWorld(0)); }

  // Press and release fall in separate frames, so the scene sees the pointer held before it is let
  // go.
  void Tap(engine::Vec2 at) {
    engine_->PointerDown(at);
    Frame();
    engine_->PointerUp(at);
    Frame();
  }
  void TapPiece() { Tap(PieceScreen()); }
  // Presses the piece and moves the pointer by `step` pixels `steps` times, one frame each.
  engine::Vec2 PressAndMove(engine::Vec2 step, int steps) {
    engine::Vec2 at = PieceScreen();
    engine_->PointerDown(at);
    Frame();
    for (int k = 0; k < steps; ++k) {
      at = at + step;
      engine_->PointerMove(at);
      Frame();
    }
    return at;
  }
  // Drags the piece so that hexagon `k` comes to rest over `world`, then releases it there.
  void DragHexTo(std::size_t k, engine::Vec3 world) {
    // A first move of 40 pixels gets the drag going; the offset below is measured after it, while
    // the piece is held.
    PressAndMove({0, 40}, 1);
    const engine::Vec3 offset = HexWorld(k) - Holder().position();
    // The holder must end at `world` minus the hexagon's offset, and the pointer is aimed 1.4
    // units below that. For world y 3 and offset y 0.5 the pointer's y is 1.1.
    const engine::Vec2 pointer = ScreenOf(world - offset - engine::Vec3(0, 1.4f, 0));
    engine_->PointerMove(pointer);
    Frame();
    engine_->PointerUp(pointer);
    Frame();
  }
  void WaitAnimations() {
    // The limit of 120 frames ends the wait even if a flag stays set; the caller is not told which
    // of the two happened.
    for (int k = 0; k < 120 && (queue->isRotating || queue->isMoving); ++k) Frame();
  }
  std::vector<int> QueueValues() const {
    std::vector<int> v;
    for (const HexagonController* hex : game->nextCells()) v.push_back(hex->CellValue());
    return v;
  }

  QueueCellController* queue = nullptr;
  CommandHandler* handler = nullptr;
};

}  // namespace Zellory
