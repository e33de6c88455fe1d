#pragma once

namespace Zellory {

class GameController;
class GameManager;
class QueueCellController;
class UIController;

// What the rest of the program (the driver, the bot) needs to reach in the built scene.
struct GameSceneRefs {
  GameManager& manager;
  GameController& board;
  QueueCellController& queue;
  UIController& ui;
};

// The whole scene of the game: managers, screens, board, boosters and their wiring.
class GameScene {
 public:
  static GameSceneRefs Build();
};

}  // namespace Zellory
