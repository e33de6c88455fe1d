/*
 * Starts a replay from the board's current record or from a stored best game, and passes the
 * controls on to the replay player. The player is fetched afresh on each press, so the controls do
 * nothing when there is no replay. After a change the labels are written again from the player's
 * own state, and closing returns to the screen the replay was started from.
 */
#include "screens/ReplayPanel.h"

#include <algorithm>
#include <optional>

#include "board/GameController.h"
#include "board/ReplayPlayer.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "hud/GameOverUI.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/Text.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"

namespace Zellory {

namespace {

// Null without a manager as well as without a replay, so callers need a single check.
ReplayPlayer* Player() { return GameManager::instance ? GameManager::instance->replay() : nullptr; }

}  // namespace

void ReplayPanel::WatchLast() {
  const GameRecord* record = GameController::instance ? GameController::instance->record() : nullptr;
  if (!record || !GameManager::instance) {
    engine::Log::Info("The game just ended has no record to watch");
    return;
  }
  // A copy: the board lets its own record go as the replay sets it up.
  const GameRecord copy = *record;
  GameManager::instance->Watch(copy);
}

void ReplayPanel::WatchBest(const std::string& key) {
  const auto found = GameData::gameProperties.find(key);
  // An unknown board or an empty record ends here silently; text that is there but cannot be read
  // is logged below with its reason.
  if (found == GameData::gameProperties.end() || found->second.bestRecord.empty() || !GameManager::instance) return;
  std::string why;
  const std::optional<GameRecord> record = GameRecord::FromText(found->second.bestRecord, why);
  if (!record) {
    engine::Log::Warning("The best game of " + key + " cannot be watched (" + why + ")");
    return;
  }
  GameManager::instance->Watch(*record);
}

void ReplayPanel::Show() { ShowLabels(); }

void ReplayPanel::ShowLabels() {
  const ReplayPlayer* player = Player();
  if (!player) return;
  if (ui.replaySpeedText) ui.replaySpeedText->text(std::to_string(player->speed()) + "\u00D7");
  if (ui.replayPauseText)
    engine::LocalizedText::Set(*ui.replayPauseText, player->paused() ? "replay.play" : "replay.pause");
}

void ReplayPanel::NextSpeed() {
  ReplayPlayer* player = Player();
  if (!player) return;
  const auto& speeds = ReplayPlayer::speeds;
  const auto at = std::find(speeds.begin(), speeds.end(), player->speed());
  // Moves to the next speed in the list. The last one wraps to the first, and so does a speed the
  // list does not hold; the end test comes first so that at + 1 is not formed from the end.
  player->Speed(at == speeds.end() || at + 1 == speeds.end() ? speeds.front() : *(at + 1));
  ShowLabels();
}

void ReplayPanel::TogglePause() {
  ReplayPlayer* player = Player();
  if (!player) return;
  player->Pause(!player->paused());
  ShowLabels();
}

void ReplayPanel::Step() {
  ReplayPlayer* player = Player();
  if (!player) return;
  // Paused before stepping, so a replay that was running stops at the step instead of playing on.
  player->Pause(true);
  player->Step();
  ShowLabels();
}

void ReplayPanel::Close() {
  GameManager* manager = GameManager::instance;
  if (!manager || !manager->replay()) return;
  ScreenObject::SetActive(ui.replayBar, false);
  // Where the replay came from is asked before CloseReplay ends it. From the game-over screen that
  // screen is told it is shown again; otherwise the game overlay gives way to the main screen.
  if (manager->replayFromGameOver() && ui.gameOverScreen)
    if (auto* screen = ui.gameOverScreen->GetComponent<GameOverUI>()) screen->ShownAgain();
  if (!manager->replayFromGameOver()) {
    ScreenObject::SetActive(ui.inGameUI, false);
    ScreenObject::SetActive(ui.mainScreen, true);
  }
  manager->CloseReplay();
}

}  // namespace Zellory
