#include "screens/GameOverExit.h"

#include "flow/GameManager.h"
#include "online/CommonLib.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"

namespace Zellory {

// A second press while the screen is already being left would restart or leave the new game too.
void GameOverExit::RestartGameOver() {
  if (engine::RoutineScheduler::Current().Running(leaving)) return;
  if (CommonLib::_instance) CommonLib::_instance->ShowInterstitial();
  leaving = ui.StartRoutine(IERestart());
}

void GameOverExit::HomeGameOver() {
  if (engine::RoutineScheduler::Current().Running(leaving)) return;
  if (CommonLib::_instance) CommonLib::_instance->ShowInterstitial();
  leaving = ui.StartRoutine(IEHome());
}

// The game-over screen stays until the interstitial it asked for has been closed.
engine::Routine GameOverExit::LeaveGameOver() {
  co_await engine::WaitForSeconds(0.2f);
  while (CommonLib::_instance && CommonLib::_instance->isInterstitialopen()) co_await engine::NextFrame();
  co_await engine::EndOfFrame();
}

engine::Routine GameOverExit::IERestart() {
  co_await engine::WaitRoutine(ui.StartRoutine(LeaveGameOver()));
  if (ui.CurrentState() == State::GAME_OVER) ui.HideGameOver();
  GameManager::instance->Restart();
}

engine::Routine GameOverExit::IEHome() {
  co_await engine::WaitRoutine(ui.StartRoutine(LeaveGameOver()));
  ui.HideGameOver();
  ScreenObject::SetActive(ui.inGameUI, false);
  ScreenObject::SetActive(ui.mainScreen, true);
  GameManager::instance->GoHome();
}

}  // namespace Zellory
