#pragma once
#include <string_view>

#include "platform/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Zellory {

// What a main-screen board button tells about its board: the best score, whether a game is in
// progress (its mark), and the reset control, offered only when there is a game to throw away.
class BoardButtonInfo : public engine::Component {
 public:
  std::string_view key;
  engine::SceneObject* resetBadge = nullptr;
  engine::SceneObject* progressMark = nullptr;
  engine::SceneObject* replayBadge = nullptr;  // offered when the board keeps its best game
  engine::Text* bestText = nullptr;

  // A board has a game in progress when its record holds cells.
  static bool InProgress(std::string_view key);
  void Refresh();

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace Zellory
