#pragma once
#include <array>

#include "flow/State.h"
#include "flow/StateMachine.h"
#include "flow/Trigger.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace engine {
class SceneObject;
class ButtonGroup;
}  // namespace engine

namespace Zellory {

class UITweenRectPosition;
class UITweenScale;

// Opens and closes every screen, menu and popup. The screens follow the game state through actions
// hung on the game manager's machine; everything else runs on request from the buttons, from player
// data events and from the back key.
class UIController : public engine::Component {
 public:
  // Scene objects, set when the scene is built.
  engine::ButtonGroup* gameCanvas = nullptr;
  engine::SceneObject* mainScreen = nullptr;
  engine::SceneObject* buttonsGrid = nullptr;
  engine::SceneObject* inGameUI = nullptr;
  engine::SceneObject* inGame = nullptr;
  engine::SceneObject* inGameButtons = nullptr;
  engine::SceneObject* gameOverScreen = nullptr;
  engine::SceneObject* pauseMenu = nullptr;
  engine::SceneObject* settingsMenu = nullptr;
  engine::SceneObject* hammerBonus = nullptr;
  engine::SceneObject* undoBonus = nullptr;
  engine::SceneObject* tutorial_menu = nullptr;
  engine::SceneObject* help = nullptr;
  engine::SceneObject* language = nullptr;
  engine::SceneObject* policy = nullptr;
  engine::SceneObject* leaderBoard = nullptr;
  engine::SceneObject* inputName = nullptr;
  engine::SceneObject* comboText = nullptr;
  engine::Template coinsUpText;
  engine::SceneObject* lockImage = nullptr;
  engine::SceneObject* lockPauseMenu = nullptr;
  engine::SceneObject* shop = nullptr;
  engine::SceneObject* tutorial_1 = nullptr;
  engine::SceneObject* tutorial_2 = nullptr;
  engine::SceneObject* continueForAds = nullptr;
  engine::SceneObject* adsButton = nullptr;
  engine::SceneObject* coinsButton = nullptr;
  engine::SceneObject* quitRequest = nullptr;
  engine::SceneObject* buttonsGridPositionOnline = nullptr;
  UITweenRectPosition* tweenPos = nullptr;
  engine::SceneObject* spin = nullptr;
  UITweenScale* spinTweenScale = nullptr;

  // State actions and event listeners.
  void ShowMainScreen();
  void InGame();
  void InTutorial();
  void GameOver();
  void HideGameOver();
  void TutorialOff();
  void ShowContinueForAdsWindow();
  void CoinsUp();
  void Combo();

  // Menus.
  void OnStartScreen();
  void Pause();
  void HidePauseMenu();
  void ExitPauseMenu();
  void ShowSettings();
  void HideSettings();
  void Home();
  void Reset();
  void Restart();
  void RestartGameOver();
  void HomeGameOver();

  // Popups: one at a time, through the shared panel tween.
  void Show(engine::SceneObject* bonus);
  void Hide();
  void ShowHammerBonus();
  void ShowUndoBonus();
  void ShowTutorialMenu();
  void ShowHelp();
  void ShowQuitDialog();
  void QuitGame();
  void HideContinueForAds();

  // The spin wheel popup.
  void ShowSpin();
  void CloseSpinPopup();
  void StopSpinScaleAnim();

  // Rewarded videos: the reward follows the state (coins in play, a continue on the game-over screen).
  void PlayVideo();
  void ContinueForAds();

  // Shop and the continue bought with coins.
  void ShowShop();
  void HideShop();
  void ContunueForCoins();
  void BuyContinue();
  void CancelBuying();

  // Completion handlers of the panel tween.
  void StopPausePosAnim();
  void StopSettingsPosAnim();
  void StopShopAnim();
  void StopAnim();

 protected:
  void Start() override;
  void Update() override;

 private:
  State CurrentState() const { return stateMachine->CurrentState(); }
  // The board and the in-game overlay in place of the main and game-over screens.
  void ShowGameScreen();
  void PlayPanel(bool forward, void (UIController::*handler)());
  void InputOn(bool on);
  bool InputIsOn() const;
  void BackKey();
  engine::Routine IERestart();
  engine::Routine IEHome();
  engine::Routine LeaveGameOver();

  bool settingsActive = false;
  bool open = false;  // a base panel (settings or shop) is open
  bool undo_open = false;
  bool hammer_open = false;
  bool open_popUp = false;
  std::array<engine::SceneObject*, 3> coinsUp{};
  StateMachine<State, Trigger>* stateMachine = nullptr;
  State oldState = State::MAIN_MENU;  // where the spin popup was opened
  engine::RoutineHandle leaving;  // leaving the game-over screen (restart or home)
};

}  // namespace Zellory
