#pragma once

namespace Zellory {

class GameController;

// The guided first move: every cell but the source and every tile but the target stop reacting to
// taps, and a marker shows the target.
class TutorialLock {
 public:
  explicit TutorialLock(GameController& owner) : game(owner) {}

  void Tutorial(int iFrom, int jFrom, int iTo, int jTo);
  void PassedTutorial();

 private:
  void SetButtons(bool interactable, int iFrom, int jFrom, int iTo, int jTo);

  GameController& game;
};

}  // namespace Zellory
