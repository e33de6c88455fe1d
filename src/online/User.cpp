/*
 * Fills one leaderboard row from _userInfo, whose order selects the own row, the gap row or an
 * ordinary record. Rows are pooled, so each form has to set every widget that another form may
 * have left changed; the gap row, for instance, hides the score and the other two show it again.
 */
#include "online/User.h"

#include "data/GameData.h"
#include "online/CommonLib.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zellory {

void User::SetInfo() {
  order = _userInfo.order;
  if (order == ownRow) {
    cup->SetActive(false);
    rankImg->sprite(rankImgs[2]);
    orderText->text("***");
    highscoreText->gameObject().SetActive(true);
    // Score and name come from this device, because the own row's record carries only its order.
    highscoreText->text(std::to_string(GameData::TopScore()));
    highscoreText->color(scoreColors[0]);
    usernameText->text(engine::Preferences::GetString(CommonLib::usernameKey) + " (Me)");
    return;
  }
  cup->SetActive(order == 1);
  if (order == gapRow) {
    rankImg->sprite(rankImgs[2]);
    orderText->text("..");
    highscoreText->gameObject().SetActive(false);
    usernameText->text("...");
    return;
  }
  // Places 1, 2 and 3 take pictures 0, 1 and 2, and later places also take 2.
  rankImg->sprite(rankImgs[order == 1 ? 0 : order == 2 ? 1 : 2]);
  id = _userInfo.userid;
  username = _userInfo.username;
  highscore = _userInfo.highscore;
  country = _userInfo.country;
  const bool me = id == engine::Preferences::GetString(CommonLib::memberIdKey);
  usernameText->text(me ? username + " (Me)" : username);
  orderText->text(std::to_string(order));
  highscoreText->text(std::to_string(highscore) + std::string(_userInfo.verified ? "" : unverifiedMark));
  highscoreText->color(scoreColors[_userInfo.verified ? 0 : 1]);
  highscoreText->gameObject().SetActive(true);
}

}  // namespace Zellory
