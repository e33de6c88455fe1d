#pragma once

namespace Zellory {

class ScriptDriver;

// The whole scene of the game: canvases, managers, screens and their wiring, and the game's
// commands of the scripted driver.
class GameScene {
 public:
  static void Build(ScriptDriver& driver);
};

}  // namespace Zellory
