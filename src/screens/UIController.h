#pragma once
#include <array>
#include <functional>
#include <string>

#include "flow/State.h"
#include "flow/StateMachine.h"
#include "flow/Trigger.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace engine {
class SceneObject;
class ButtonGroup;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Zellory {

class UITweenRectPosition;
class UITweenScale;
class CommandHandler;
class TutorialEntry;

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
  engine::SceneObject* binBonus = nullptr;
  engine::SceneObject* resetRequest = nullptr;  // asks before a game in progress is thrown away
  CommandHandler* commandHandler = nullptr;     // puts an armed hammer down on the back key
  engine::SceneObject* tutorial_menu = nullptr;
  engine::SceneObject* help = nullptr;
  engine::SceneObject* language = nullptr;
  engine::SceneObject* policy = nullptr;
  engine::SceneObject* leaderBoard = nullptr;
  engine::SceneObject* inputName = nullptr;
  engine::Text* linkPolicy = nullptr;
  engine::ToggleGroup* _toggleGroup = nullptr;
  engine::Toggle* defaultToggle = nullptr;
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
  // The main screen's background and home buttons, hidden while the leaderboard popup is open.
  engine::SceneObject* BgHome = nullptr;
  engine::SceneObject* btnHomes = nullptr;
  TutorialEntry* tutorialEntry = nullptr;
  engine::SceneObject* leaveTutorial = nullptr;  // asks before the tutorial is left
  // The controls that lead out of the tutorial (pause, shop, wheel), hidden while it runs.
  std::array<engine::SceneObject*, 3> tutorialHides{};

  // Settings: the store identifier and the maker's pages (empty: not offered).
  std::string packageName = "com.vantorelle.zellory";
  std::string policyLink;
  std::string aboutLink;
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
  void ShowRate();
  void ShowPolicyLink();
  void ShowAboutUs();
  void ShowPolicyPopup();
  void ClosePolicyPopup();
  void AgreePolicy();
  void ShowLanguage();
  void ToggleLanguage();
  void StartTutorial();
  void SkipTutorial();
  void LeaveTutorial();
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
  void ShowBinBonus();
  // Asks for confirmation, then runs `reset`, which throws the game in progress away.
  void AskReset(std::function<void()> reset);
  // The pause menu's new game, asked for first.
  void AskNewGame();
  void ConfirmReset();
  void ShowTutorialMenu();
  void ShowHelp();
  void OfferHelp();
  void ShowQuitDialog();
  void QuitGame();
  void HideContinueForAds();

  // The leaderboard, or the user-name popup while the player has no account.
  void ShowLeaderBoard();
  void HideLeaderBoard();
  void SubmitUsername();
  void HideInputName();
  bool leaderboardShown() const { return isshowLeaderboard; }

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

  // Completion handlers of the panel tween.
  void StopPolicyPosAnim();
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
  // On a first launch: the privacy policy until it is agreed, then the tutorial offer, once.
  void FirstLaunchOffers();
  engine::Routine IERestart();
  engine::Routine IEHome();
  engine::Routine IESubmitUser();
  engine::Routine LeaveGameOver();

  bool settingsActive = false;
  bool open = false;  // a base panel (settings or shop) is open
  bool undo_open = false;
  bool hammer_open = false;
  bool bin_open = false;
  bool resetFromPause = false;  // the reset request replaced the pause menu, which comes back on a cancel
  std::function<void()> pendingReset;
  bool open_popUp = false;
  bool isshowLeaderboard = false;
  bool policyOffered = false;    // once a run, until agreed
  bool tutorialOffered = false;  // once a run, until answered
  bool showingLanguage = false;  // the toggles are being set to the current language, not chosen
  std::array<engine::SceneObject*, 3> coinsUp{};
  StateMachine<State, Trigger>* stateMachine = nullptr;
  State oldState = State::MAIN_MENU;  // where the spin popup was opened
  engine::RoutineHandle leaving;      // leaving the game-over screen (restart or home)
};

}  // namespace Zellory
