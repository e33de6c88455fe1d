#pragma once
#include <string>
#include <vector>

#include "online/TimeDisplayRange.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Zellory {

// The leaderboard screen: loads a top list for world or local, week or all time, and shows it in
// pooled rows, with a gap row and the player's own row when the player is not among them.
class LeaderboardController : public engine::Component {
 public:
  std::vector<engine::SceneObject*> listItem;
  engine::Template userTemplates;
  engine::SceneObject* ListParent = nullptr;
  engine::SceneObject* loading = nullptr;
  std::string CurrentArea;  // empty: world-wide
  TimeDisplayRange CurrentTime = TimeDisplayRange::all;
  engine::SceneObject* btnWeek = nullptr;
  engine::SceneObject* btnAll = nullptr;
  // Says that the service could not be reached (or none is set); the list shown is the last one read.
  engine::SceneObject* offlineRow = nullptr;
  // Names the list asked for ("World, all time"); the switches alone do not show the choice.
  engine::Text* listTitle = nullptr;

  void TurnOnLocalButton();
  void TurnOnWorldButton();
  void TurnOnAllTimeButton();
  void TurnOnWeekButton();
  engine::Routine AppItemToList(std::string country, std::string time);
  engine::SceneObject& GetUserObject();
  void DisableAll();

  // Loads started and not yet shown.
  int loadsRunning() const { return loads_; }

 protected:
  void OnEnable() override;

 private:
  void Reload();
  void ShowTimeButtons();

  int loads_ = 0;
};

}  // namespace Zellory
