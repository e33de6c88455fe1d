#pragma once
#include <functional>

namespace engine {
class SceneObject;
}

namespace Zellory {

class UIController;
class PanelSlide;
class LeaderboardPopups;

// The popups, one open at a time through the shared panel slide: the boosters' prices, the reset and
// quit requests, the tutorial menu, the help, and whatever the other panels open through `Show`.
class Popups {
 public:
  Popups(UIController& owner, PanelSlide& panelSlide, LeaderboardPopups& board)
      : ui(owner), slide(panelSlide), leaderboard(board) {}

  void Show(engine::SceneObject* bonus);
  void Hide();
  // The slide's completion handler.
  void StopAnim();
  void ShowHammerBonus();
  void ShowUndoBonus();
  void ShowBinBonus();
  void AskReset(std::function<void()> reset);
  void AskNewGame();
  void ConfirmReset();
  void ShowTutorialMenu();
  void ShowHelp();
  void OfferHelp();
  // A booster's popup goes away with nothing bought.
  void CloseBooster();
  void ShowQuitDialog();

  // A popup opened by `Show` is open.
  bool IsOpen() const { return open_popUp; }
  // A booster's popup was opened and its closing has not finished.
  bool BoosterOpen() const { return hammer_open || undo_open || bin_open; }
  // Shows again the booster popup the shop interrupted; false when there was none.
  bool ReopenBooster();

 private:
  UIController& ui;
  PanelSlide& slide;
  LeaderboardPopups& leaderboard;
  bool undo_open = false;
  bool hammer_open = false;
  bool bin_open = false;
  bool resetFromPause = false;  // the reset request replaced the pause menu, which comes back on a cancel
  std::function<void()> pendingReset;
  bool open_popUp = false;
};

}  // namespace Zellory
