#pragma once
#include <array>
#include <string>
#include <string_view>

#include "online/UserInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Picture.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Zellory {

// One row of the leaderboard: place, badge, name and score of a record, the gap row or the own row.
class User : public engine::Component {
 public:
  static constexpr int gapRow = -1;
  static constexpr int ownRow = -2;

  UserInfo _userInfo;
  int order = 0;
  std::string id;
  std::string username;
  std::string country;
  int highscore = 0;
  engine::Text* usernameText = nullptr;
  engine::Text* highscoreText = nullptr;
  engine::Image* rankImg = nullptr;
  engine::SceneObject* cup = nullptr;
  // [0] first place, [1] second place, [2] every other row.
  std::array<engine::Picture, 3> rankImgs{};
  engine::Text* orderText = nullptr;
  // [0] a verified score, [1] one whose game the service did not play again, shown with `unverifiedMark`.
  std::array<engine::Color, 2> scoreColors{};
  static constexpr std::string_view unverifiedMark = " ?";

  void SetInfo();
};

}  // namespace Zellory
