/*
 * Opens the name entry or the leaderboard and keeps the home background and buttons hidden until
 * Popups::StopAnim reports the end of the closing slide. A submitted name runs as a routine that
 * creates the account, sends the best game and then swaps the name entry for the leaderboard.
 */
#include "screens/LeaderboardPopups.h"

#include <string>

#include "data/GameData.h"
#include "online/AnalyticsController.h"
#include "online/AnalyticsEvents.h"
#include "online/CommonLib.h"
#include "online/InputUsername.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/InputField.h"
#include "screens/BestGame.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"

namespace Zellory {

void LeaderboardPopups::ShowLeaderBoard() {
  if (AnalyticsController::instance) AnalyticsController::instance->LogEvent(AnalyticsEvents::clickLeaderboard);
  // Without a service the screen opens at once and says it is offline; an account cannot be made.
  const CommonLib* lib = CommonLib::_instance;
  const bool needsName =
      lib && lib->settings.Configured() && engine::Preferences::GetString(CommonLib::memberIdKey).empty();
  ui.Show(needsName ? ui.inputName : ui.leaderBoard);
  isshowLeaderboard = true;
  ScreenObject::SetActive(ui.BgHome, false);
  ScreenObject::SetActive(ui.btnHomes, false);
}

// Popups::StopAnim calls this for other popups too; the flag limits the restore to a close that
// follows ShowLeaderBoard.
void LeaderboardPopups::AfterClose() {
  if (!isshowLeaderboard) return;
  isshowLeaderboard = false;
  ScreenObject::SetActive(ui.BgHome, true);
  ScreenObject::SetActive(ui.btnHomes, true);
}

void LeaderboardPopups::SubmitUsername() { ui.StartRoutine(IESubmitUser()); }

// The flag stays set across the swap, so the home background remains hidden until the leaderboard
// itself closes.
void LeaderboardPopups::HideInputName() {
  ScreenObject::SetActive(ui.inputName, false);
  ui.Show(ui.leaderBoard);
}

engine::Routine LeaderboardPopups::IESubmitUser() {
  InputUsername& popup = *ui.inputName->GetComponent<InputUsername>();
  const std::string name = popup.username->text();
  popup.EnablePopup(false);
  CommonLib& lib = *CommonLib::_instance;
  co_await engine::WaitRoutine(ui.StartRoutine(lib.CreateUser(name)));
  // The member id is read again after CreateUser: while it is still empty there is no account, and
  // the score is not sent.
  if (const std::optional<BestGame> best = BestGame::Highest();
      best && !engine::Preferences::GetString(CommonLib::memberIdKey).empty())
    co_await engine::WaitRoutine(ui.StartRoutine(lib.UpdateHighscore(best->score, best->record, best->ticket)));
  popup.EnablePopup(true);
  co_await engine::EndOfFrame();
  HideInputName();
}

}  // namespace Zellory
