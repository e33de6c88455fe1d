/*
 * Ties the screens to the game and routes the back key. Start hangs the screen operations on the
 * state machine and the data events, then shows the main screen; from there the screens react to
 * state changes. Update polls the back key each frame and BackKey closes one thing per press.
 */
#include "screens/UIController.h"

#include <stdexcept>

#include "actions/CommandHandler.h"
#include "board/GameController.h"
#include "data/GameData.h"
#include "data/GameManagerSignals.h"
#include "flow/GameManager.h"
#include "online/CommonLib.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "screens/ScreenObject.h"

namespace Zellory {

void UIController::Start() {
  // Everything below hangs on the game manager's state machine, so a scene without it stops here
  // instead of at the first CurrentState() call.
  if (!GameManager::instance) throw std::logic_error("The screen controller needs the game manager");
  if (linkPolicy) linkPolicy->underline = true;
  stateMachine = &GameManager::instance->stateMachine;
  stateMachine->Configure(State::MAIN_MENU).onEnter.Add(this, &UIController::ShowMainScreen);
  stateMachine->Configure(State::PLAY).onEnter.Add(this, &UIController::InGame);
  stateMachine->Configure(State::IN_GAME).onEnter.Add(this, &UIController::InGame);
  stateMachine->Configure(State::TUTORIAL).onEnter.Add(this, &UIController::InTutorial);
  stateMachine->Configure(State::GAME_OVER).onEnter.Add(this, &UIController::GameOver);
  stateMachine->Configure(State::GAME_OVER).onExit.Add(this, &UIController::HideGameOver);
  stateMachine->Configure(State::REPLAY).onEnter.Add(this, &UIController::InReplay);

  if (buttonsGrid && buttonsGridPositionOnline)
    buttonsGrid->transform().position(buttonsGridPositionOnline->transform().position());

  GameManagerSignals::InTutorial.Add(this, &UIController::TutorialOff);
  GameManagerSignals::InContinueForAds.Add(this, &UIController::ShowContinueForAdsWindow);
  GameData::OnCoinsUp.Add(this, &UIController::CoinsUp);
  GameData::onCombo.Add(this, &UIController::Combo);
  GameData::OnCoinsNotEnough.Add(this, &UIController::ShowShop);
  GameController::onHelpWanted.Add(this, &UIController::OfferHelp);

  screens.MakeCoinLabels();
  // Called directly, so the first screen does not depend on a state change into MAIN_MENU.
  ShowMainScreen();
  privacyPolicy.FirstLaunchOffers();
}

void UIController::Update() {
  const bool advert = CommonLib::_instance && CommonLib::_instance->advertOnScreen();
  // While an advert is on screen the key is swallowed and no screen beneath reacts.
  if (engine::Input::GetKeyDown(engine::Key::Cancel) && !advert) BackKey();
}

// What may lie over a screen is tried before the state: policy, popup, settings, wheel, each
// returning at once. With a popup over the settings, the first press hides the popup and the
// second the settings. Moving the switch up would act on the game beneath an open popup.
void UIController::BackKey() {
  if (ScreenObject::IsActive(policy)) {
    ClosePolicyPopup();
    return;
  }
  if (popups.IsOpen()) {
    Hide();
    return;
  }
  if (settings.active()) {
    HideSettings();
    return;
  }
  if (ScreenObject::IsActive(spin)) {
    CloseSpinPopup();
    return;
  }
  switch (CurrentState()) {
    case State::MAIN_MENU:
      Show(quitRequest);
      break;
    case State::IN_GAME:
    case State::PLAY:
      // An armed hammer is put down, not paused over.
      if (commandHandler && commandHandler->CancelHammer()) break;
      if (popups.BoosterOpen())
        Hide();
      else
        GameManager::instance->Pause();
      Pause();
      break;
    case State::PAUSED:
    case State::GAME_OVER:
      ExitPauseMenu();
      break;
    case State::SHOP:
      HideShop();
      break;
    case State::TUTORIAL:
      Show(leaveTutorial);
      break;
    // An active wheel popup was already handled above, so in this state there is nothing left to
    // close.
    case State::SPIN:
      break;
    case State::REPLAY:
      CloseReplay();
      break;
  }
}

void UIController::QuitGame() { engine::Engine::Current().RequestQuit(); }

}  // namespace Zellory
