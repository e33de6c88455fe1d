#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Vec2.h"
#include "scene/GameScene.h"

namespace Zellory {

class ScriptDriver;

// The game's commands of the scripted driver: state, tile, piece and place.
class GameCommands {
 public:
  static void Register(ScriptDriver& driver, const GameSceneRefs& game);

  static nlohmann::json State(const GameSceneRefs& game);
  // Canvas position of a board position's tile; throws when there is none.
  static engine::Vec2 Tile(const GameSceneRefs& game, int i, int j);
  // Queues a real drag of the queued piece that lands its first hexagon on (i, j) in its current
  // rotation; throws when there is no piece or no such position.
  static void Place(ScriptDriver& driver, const GameSceneRefs& game, int i, int j);
};

}  // namespace Zellory
