#pragma once
#include "board/Field.h"
#include "scene/BoardSounds.h"

namespace engine {
class SceneObject;
}

namespace Zellory {

class GameController;
class Pool;
class QueueCellController;

// What the board part of the scene hands to the rest of the scene for wiring.
struct BoardSceneRefs {
  GameController& controller;
  Pool& pool;
  QueueCellController& queue;
  engine::SceneObject& board;           // the outer board holder (controller.holder)
  engine::SceneObject& nextCellMoving;  // carries the next-piece holder; the bin moves it
  engine::SceneObject& nextFieldHolder;
  const Field& field;  // every board shape, for the mode controller
};

// Builds the board under the game canvas: the board holder with its tiles, cells, hammer markers,
// tutorial marker and lock; the queued piece below it; the templates, the value table and the eleven
// board shapes. The controller's screen links (hudCanvas, buttonCanvas, inGameButtons,
// undoBooster) are left for the caller.
class BoardScene {
 public:
  static BoardSceneRefs Build(engine::SceneObject& gameCanvas, const BoardSounds& sounds = BoardSounds::FromLibrary());
  // Build in three parts, so frames can come between: the board with an empty pool, then the pool's
  // idle tiles, then its idle hexagons.
  static BoardSceneRefs BuildUnfilled(engine::SceneObject& gameCanvas, const BoardSounds& sounds);
  static void FillTiles(const BoardSceneRefs& refs);
  static void FillCells(const BoardSceneRefs& refs);
  // The eleven board shapes, centred in the board holder.
  static const Field& Fields();
};

}  // namespace Zellory
