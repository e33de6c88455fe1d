#pragma once
#include "online/HouseAdSettings.h"

namespace Zellory {

class AnalyticsController;
class CommonLib;
class GameController;
class HouseAds;
class SpinController;
class GameManager;
class QueueCellController;
class UIController;

// What the rest of the program (the driver, the bot) needs to reach in the built scene.
struct GameSceneRefs {
  GameManager& manager;
  GameController& board;
  QueueCellController& queue;
  UIController& ui;
  CommonLib& commonLib;
  HouseAds& ads;
  AnalyticsController& analytics;
  SpinController& spin;
};

// The whole scene of the game: managers, screens, board, boosters and their wiring.
class GameScene {
 public:
  static GameSceneRefs Build(const HouseAdSettings& ads = {});
};

}  // namespace Zellory
