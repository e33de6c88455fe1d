#pragma once
#include <string>

namespace Zellory {

class UIController;

// The way into a replay (the game just ended, a board's best game) and its controls: the speed, the
// pause, a step and the close, which the back key also takes.
class ReplayPanel {
 public:
  explicit ReplayPanel(UIController& owner) : ui(owner) {}

  void WatchLast();
  void WatchBest(const std::string& key);
  // The controls as the replay starts: at 1x, playing.
  void Show();
  void NextSpeed();
  void TogglePause();
  void Step();
  void Close();

 private:
  void ShowLabels();

  UIController& ui;
};

}  // namespace Zellory
