#pragma once
#include <array>

namespace engine {
class SceneObject;
}

namespace Zellory {

class UIController;
class Popups;

// The screens that follow the game state (main, game, tutorial, game over) and the floating labels
// that game events raise over the game.
class ScreenStates {
 public:
  ScreenStates(UIController& owner, Popups& popupSet) : ui(owner), popups(popupSet) {}

  // Makes the three floating coin labels.
  void MakeCoinLabels();
  void ShowMainScreen();
  void InGame();
  void InTutorial();
  // The board with the replay's controls in place of the player's.
  void InReplay();
  void GameOver();
  void HideGameOver();
  void TutorialOff();
  void CoinsUp();
  void Combo();

 private:
  // The board and the in-game overlay in place of the main and game-over screens.
  void ShowGameScreen();

  UIController& ui;
  Popups& popups;
  std::array<engine::SceneObject*, 3> coinsUp{};
};

}  // namespace Zellory
