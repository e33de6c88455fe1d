#pragma once
#include "buttons/SingleButton.h"

namespace engine {
class SceneObject;
}

namespace Zellory {

// Opens the more-games page; its badge announces a new list of games once per list version.
class GamesButton : public SingleButton {
 public:
  static constexpr std::string_view lastVersionKey = "lastGamesUpdateVersion";

  engine::SceneObject* notification = nullptr;
  // Whether the internet is reachable; unknown (null) counts as offline.
  bool (*isOnline)() = nullptr;

  static bool ShowNotification();
  void Click() override;

 protected:
  void Start() override;

 private:
  bool Online() const { return isOnline && isOnline(); }
};

}  // namespace Zellory
