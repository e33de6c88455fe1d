#pragma once
#include <memory>
#include <optional>

#include "online/HouseAdSettings.h"

namespace engine {
class DrawList;
}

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

// The whole scene of the game: managers, screens, board, boosters and their wiring. It is built a
// part at a time, so a browser can draw frames between the parts; every component wakes once the
// last part is in, as in a build of one go.
class GameScene {
 public:
  explicit GameScene(const HouseAdSettings& ads = {});
  ~GameScene();
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  // Builds the next part; false once the scene is whole, and from then on `refs` holds it.
  bool BuildPart();
  const std::optional<GameSceneRefs>& refs() const { return refs_; }
  // All parts at once.
  static GameSceneRefs Build(const HouseAdSettings& ads = {});
  // What stands on the screen while the parts are built: the background, and the title once the
  // first part has brought the texts.
  static void Splash(engine::DrawList& list);

 private:
  struct Parts;
  void Language();
  void Managers();
  void Menus();
  void GameScreens();
  void Panels();
  void Board();
  void Tiles();
  void Cells();
  void Wiring();

  std::unique_ptr<Parts> parts_;
  std::optional<GameSceneRefs> refs_;
};

}  // namespace Zellory
