#pragma once

namespace engine {
class SceneObject;
}

namespace Zellory {

class CommonLib;
class UIController;

// The online leaderboard in the scene: the service component, the leaderboard popup with its rows,
// the user-name popup and the main screen's leaderboard button.
class LeaderboardScene {
 public:
  // `panels` is the sliding container of the popups; the main screen must be built. Returns the one
  // service component, which the adverts are wired to as well.
  static CommonLib& Build(engine::SceneObject& panels, UIController& ui);
};

}  // namespace Zellory
