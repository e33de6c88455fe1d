#pragma once
#include "platform/core/Routine.h"

namespace Zellory {

class UIController;

// The leaderboard popup, or the user-name popup while the player has no account; the main screen's
// background and home buttons stay hidden while either is open.
class LeaderboardPopups {
 public:
  explicit LeaderboardPopups(UIController& owner) : ui(owner) {}

  void ShowLeaderBoard();
  void SubmitUsername();
  void HideInputName();
  // A popup has finished closing: the home background comes back if the leaderboard hid it.
  void AfterClose();
  bool shown() const { return isshowLeaderboard; }

 private:
  engine::Routine IESubmitUser();

  UIController& ui;
  bool isshowLeaderboard = false;
};

}  // namespace Zellory
