#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "flow/State.h"
#include "flow/StateMachine.h"
#include "flow/Trigger.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "screens/ContinueOffer.h"
#include "screens/GameOverExit.h"
#include "screens/LanguageChoice.h"
#include "screens/LeaderboardPopups.h"
#include "screens/PanelSlide.h"
#include "screens/PausePanel.h"
#include "screens/Popups.h"
#include "screens/PrivacyPolicy.h"
#include "screens/ReplayPanel.h"
#include "screens/ScreenStates.h"
#include "screens/SettingsPanel.h"
#include "screens/ShopPanel.h"
#include "screens/SpinPopup.h"
#include "screens/TutorialOffer.h"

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
// data events and from the back key. Each screen, panel or popup group is a part of its own that
// keeps its own state; the operations here are the ones the buttons and events are bound to.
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
  // The replay's controls, over the board in place of the booster bar.
  engine::SceneObject* replayBar = nullptr;
  engine::Text* replaySpeedText = nullptr;
  engine::Text* replayPauseText = nullptr;

  // State actions and event listeners.
  void ShowMainScreen() { screens.ShowMainScreen(); }
  void InGame() { screens.InGame(); }
  void InTutorial() { screens.InTutorial(); }
  void InReplay() {
    screens.InReplay();
    replayPanel.Show();
  }
  void GameOver() { screens.GameOver(); }
  void HideGameOver() { screens.HideGameOver(); }
  void TutorialOff() { screens.TutorialOff(); }
  void ShowContinueForAdsWindow() { continueOffer.ShowContinueForAdsWindow(); }
  void CoinsUp() { screens.CoinsUp(); }
  void Combo() { screens.Combo(); }

  // Menus.
  void ShowRate() { settings.ShowRate(); }
  void ShowPolicyLink() { settings.ShowPolicyLink(); }
  void ShowAboutUs() { settings.ShowAboutUs(); }
  void ShowPolicyPopup() { privacyPolicy.ShowPolicyPopup(); }
  void ClosePolicyPopup() { privacyPolicy.ClosePolicyPopup(); }
  void AgreePolicy() { privacyPolicy.AgreePolicy(); }
  void ShowLanguage() { languageChoice.ShowLanguage(); }
  void ToggleLanguage() { languageChoice.ToggleLanguage(); }
  void StartTutorial() { tutorialOffer.StartTutorial(); }
  void SkipTutorial() { tutorialOffer.SkipTutorial(); }
  void LeaveTutorial() { tutorialOffer.LeaveTutorial(); }
  void Pause() { pausePanel.Pause(); }
  void HidePauseMenu() { pausePanel.HidePauseMenu(); }
  void ExitPauseMenu() { pausePanel.ExitPauseMenu(); }
  void ShowSettings() { settings.ShowSettings(); }
  void HideSettings() { settings.HideSettings(); }
  void Home() { pausePanel.Home(); }
  void Reset() { pausePanel.Reset(); }
  void Restart() { pausePanel.Restart(); }
  void RestartGameOver() { gameOverExit.RestartGameOver(); }
  void HomeGameOver() { gameOverExit.HomeGameOver(); }

  // Watching a game again: the one just ended, or a board's best; the replay's controls.
  void ReplayGameOver() { replayPanel.WatchLast(); }
  void WatchBest(const std::string& key) { replayPanel.WatchBest(key); }
  void ReplaySpeed() { replayPanel.NextSpeed(); }
  void ReplayPause() { replayPanel.TogglePause(); }
  void ReplayStep() { replayPanel.Step(); }
  void CloseReplay() { replayPanel.Close(); }

  // Popups: one at a time, through the shared panel tween.
  void Show(engine::SceneObject* bonus) { popups.Show(bonus); }
  void Hide() { popups.Hide(); }
  void ShowHammerBonus() { popups.ShowHammerBonus(); }
  void ShowUndoBonus() { popups.ShowUndoBonus(); }
  void ShowBinBonus() { popups.ShowBinBonus(); }
  // Asks for confirmation, then runs `reset`, which throws the game in progress away.
  void AskReset(std::function<void()> reset) { popups.AskReset(std::move(reset)); }
  // The pause menu's new game, asked for first.
  void AskNewGame() { popups.AskNewGame(); }
  void ConfirmReset() { popups.ConfirmReset(); }
  void ShowTutorialMenu() { popups.ShowTutorialMenu(); }
  void ShowHelp() { popups.ShowHelp(); }
  void OfferHelp() { popups.OfferHelp(); }
  void ShowQuitDialog() { popups.ShowQuitDialog(); }
  void QuitGame();
  void HideContinueForAds() { continueOffer.HideContinueForAds(); }

  // The leaderboard, or the user-name popup while the player has no account.
  void ShowLeaderBoard() { leaderboard.ShowLeaderBoard(); }
  void HideLeaderBoard() { Hide(); }
  void SubmitUsername() { leaderboard.SubmitUsername(); }
  void HideInputName() { leaderboard.HideInputName(); }
  bool leaderboardShown() const { return leaderboard.shown(); }

  // The spin wheel popup.
  void ShowSpin() { spinPopup.ShowSpin(); }
  void CloseSpinPopup() { spinPopup.CloseSpinPopup(); }
  void StopSpinScaleAnim() { spinPopup.StopSpinScaleAnim(); }

  // Rewarded videos: the reward follows the state (coins in play, a continue on the game-over screen).
  void PlayVideo() { shopPanel.PlayVideo(); }
  void ContinueForAds() { continueOffer.ContinueForAds(); }

  // Shop and the continue bought with coins.
  void ShowShop() { shopPanel.ShowShop(); }
  void HideShop() { shopPanel.HideShop(); }
  void ContunueForCoins() { continueOffer.ContunueForCoins(); }

  // Completion handlers of the panel tween.
  void StopPolicyPosAnim() { privacyPolicy.StopPolicyPosAnim(); }
  void StopPausePosAnim() { pausePanel.StopPausePosAnim(); }
  void StopSettingsPosAnim() { settings.StopSettingsPosAnim(); }
  void StopShopAnim() { shopPanel.StopShopAnim(); }
  void StopAnim() { popups.StopAnim(); }

  State CurrentState() const { return stateMachine->CurrentState(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void BackKey();

  StateMachine<State, Trigger>* stateMachine = nullptr;
  PanelSlide slide{*this};
  LeaderboardPopups leaderboard{*this};
  Popups popups{*this, slide, leaderboard};
  ScreenStates screens{*this, popups};
  SettingsPanel settings{*this, slide};
  TutorialOffer tutorialOffer{*this, settings};
  PrivacyPolicy privacyPolicy{*this, slide};
  LanguageChoice languageChoice{*this};
  PausePanel pausePanel{*this, slide};
  GameOverExit gameOverExit{*this};
  ReplayPanel replayPanel{*this};
  ShopPanel shopPanel{*this, slide, popups};
  ContinueOffer continueOffer{*this};
  SpinPopup spinPopup{*this, slide};
};

}  // namespace Zellory
