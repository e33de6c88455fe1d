#include "screens/UIController.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "actions/CommandHandler.h"
#include "actions/TutorialEntry.h"
#include "board/GameController.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameManagerSignals.h"
#include "data/Spend.h"
#include "flow/GameManager.h"
#include "hud/GameOverUI.h"
#include "online/AnalyticsController.h"
#include "online/AnalyticsEvents.h"
#include "online/CommonLib.h"
#include "online/InputUsername.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "screens/GameLanguage.h"
#include "share/Links.h"
#include "spin/SpinController.h"
#include "tween/UITweenRectPosition.h"
#include "tween/UITweenScale.h"

namespace Zellory {

using engine::SceneObject;

namespace {

// Panels the scene does not have yet are simply absent.
void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

bool IsActive(const SceneObject* object) { return object && object->activeInHierarchy(); }

constexpr std::string_view policyKey = "Policy";

GameManager& Manager() { return *GameManager::instance; }

// Every popup, one open at a time; the end of the panel tween closes all but the policy and the name entry.
struct Popup {
  SceneObject* UIController::*object;
  bool closedWithPanel;
};
constexpr Popup popups[] = {
    {&UIController::policy, false},      {&UIController::hammerBonus, true},   {&UIController::undoBonus, true},
    {&UIController::binBonus, true},     {&UIController::resetRequest, true},  {&UIController::continueForAds, true},
    {&UIController::quitRequest, true},  {&UIController::tutorial_menu, true}, {&UIController::help, true},
    {&UIController::language, true},     {&UIController::leaderBoard, true},   {&UIController::inputName, false},
    {&UIController::leaveTutorial, true}};

}  // namespace

void UIController::Start() {
  if (!GameManager::instance) throw std::logic_error("The screen controller needs the game manager");
  if (linkPolicy) linkPolicy->underline = true;
  stateMachine = &Manager().stateMachine;
  stateMachine->Configure(State::MAIN_MENU).onEnter.Add(this, &UIController::ShowMainScreen);
  stateMachine->Configure(State::PLAY).onEnter.Add(this, &UIController::InGame);
  stateMachine->Configure(State::IN_GAME).onEnter.Add(this, &UIController::InGame);
  stateMachine->Configure(State::TUTORIAL).onEnter.Add(this, &UIController::InTutorial);
  stateMachine->Configure(State::GAME_OVER).onEnter.Add(this, &UIController::GameOver);
  stateMachine->Configure(State::GAME_OVER).onExit.Add(this, &UIController::HideGameOver);

  if (buttonsGrid && buttonsGridPositionOnline)
    buttonsGrid->transform().position(buttonsGridPositionOnline->transform().position());

  GameManagerSignals::InTutorial.Add(this, &UIController::TutorialOff);
  GameManagerSignals::InContinueForAds.Add(this, &UIController::ShowContinueForAdsWindow);
  GameData::OnCoinsUp.Add(this, &UIController::CoinsUp);
  GameData::onCombo.Add(this, &UIController::Combo);
  GameData::OnCoinsNotEnough.Add(this, &UIController::ShowShop);
  GameController::onHelpWanted.Add(this, &UIController::OfferHelp);

  if (coinsUpText && inGameUI) {
    for (SceneObject*& label : coinsUp) {
      label = &gameObject().scene().Instantiate(coinsUpText, inGameUI);
      label->transform().localPosition({0, 0, 0});
      label->transform().localEulerAngles({0, 0, 0});
      label->SetActive(false);
    }
  }
  ShowMainScreen();
  FirstLaunchOffers();
}

void UIController::FirstLaunchOffers() {
  if (CurrentState() != State::MAIN_MENU) return;
  if (engine::Preferences::GetInt(policyKey, 0) != 1 && !policyOffered) {
    policyOffered = true;
    ShowPolicyPopup();
  } else if (!TutorialEntry::Offered() && tutorial_menu && !tutorialOffered) {
    // Offered once a run until the player answers it (play or skip); closed, it comes again next launch.
    tutorialOffered = true;
    ShowTutorialMenu();
  }
}

void UIController::Update() {
  const bool advert = CommonLib::_instance && CommonLib::_instance->advertOnScreen();
  if (engine::Input::GetKeyDown(engine::Key::Cancel) && !advert) BackKey();
}

void UIController::BackKey() {
  if (IsActive(policy)) {
    ClosePolicyPopup();
    return;
  }
  if (open_popUp) {
    Hide();
    return;
  }
  if (settingsActive) {
    HideSettings();
    return;
  }
  if (IsActive(spin)) {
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
      if (hammer_open || undo_open || bin_open)
        Hide();
      else
        Manager().Pause();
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
    case State::SPIN:
      break;
  }
}

// --- State actions and events ---

void UIController::ShowMainScreen() {
  SetActive(mainScreen, true);
  SetActive(buttonsGrid, true);
  for (SceneObject* o : {tutorial_1, tutorial_2, gameOverScreen, lockImage, comboText, inGameUI, inGame})
    SetActive(o, false);
}

void UIController::ShowGameScreen() {
  SetActive(mainScreen, false);
  if (gameCanvas) gameCanvas->gameObject().SetActive(true);
  SetActive(inGame, true);
  SetActive(buttonsGrid, false);
  SetActive(gameOverScreen, false);
  SetActive(inGameUI, true);
}

void UIController::InGame() {
  ShowGameScreen();
  SetActive(inGameButtons, true);
  for (SceneObject* o : tutorialHides) SetActive(o, true);
  for (SceneObject* o : {tutorial_1, tutorial_2, comboText}) SetActive(o, false);
}

void UIController::InTutorial() {
  engine::Log::Info("In tutorial UI");
  ShowGameScreen();
  SetActive(inGameButtons, false);
  for (SceneObject* o : tutorialHides) SetActive(o, false);
  SetActive(tutorial_1, true);
}

// A hammer armed, or a booster's price shown, in the moment before the game was lost goes away with
// nothing bought: a booster does nothing for a finished game.
void UIController::GameOver() {
  if (commandHandler) commandHandler->CancelHammer();
  if (hammer_open || undo_open || bin_open) {
    hammer_open = undo_open = bin_open = false;
    if (open_popUp) Hide();
  }
  SetActive(gameOverScreen, true);
}

void UIController::HideGameOver() {
  if (!gameOverScreen) return;
  gameOverScreen->SetActive(false);
  if (auto* screen = gameOverScreen->GetComponent<GameOverUI>()) screen->Hide();
}

void UIController::TutorialOff() {
  SetActive(tutorial_1, false);
  SetActive(tutorial_2, true);
}

void UIController::ShowContinueForAdsWindow() {
  SetActive(adsButton, false);
  SetActive(coinsButton, true);
  Show(continueForAds);
}

void UIController::CoinsUp() {
  for (SceneObject* label : coinsUp) {
    if (!label || label->activeSelf()) continue;
    if (GameController::instance) GameController::instance->CoinsUpAnim(*label);
    label->SetActive(true);
    return;
  }
}

void UIController::Combo() { SetActive(comboText, true); }

// --- Panel tween ---

void UIController::PlayPanel(bool forward, void (UIController::*handler)()) {
  if (!tweenPos) return;
  tweenPos->OnlyOnFinished(this, handler);
  if (forward)
    tweenPos->PlayForward();
  else
    tweenPos->PlayReverse();
}

void UIController::InputOn(bool on) {
  if (gameCanvas) gameCanvas->interactable = on;
}

bool UIController::InputIsOn() const { return !gameCanvas || gameCanvas->interactable; }

void UIController::StopPolicyPosAnim() {
  tweenPos->OnFinished.Remove(this, &UIController::StopPolicyPosAnim);
  if (!InputIsOn()) return;
  SetActive(policy, false);
  // Opened from the settings panel, the popup returns to it; on the main screen the tutorial offer
  // of a first launch follows.
  if (open) {
    ShowSettings();
  } else {
    SetActive(lockImage, false);
    FirstLaunchOffers();
  }
}

void UIController::StopPausePosAnim() {
  tweenPos->OnFinished.Remove(this, &UIController::StopPausePosAnim);
  if (InputIsOn()) SetActive(pauseMenu, false);
}

void UIController::StopSettingsPosAnim() {
  tweenPos->OnFinished.Remove(this, &UIController::StopSettingsPosAnim);
  if (open) return;
  SetActive(settingsMenu, false);
  if (CurrentState() == State::PAUSED) {
    InputOn(true);
    Manager().Resume();
  }
  SetActive(lockImage, false);
  InputOn(true);
}

void UIController::StopShopAnim() {
  tweenPos->OnFinished.Remove(this, &UIController::StopShopAnim);
  if (open) return;
  SetActive(shop, false);
  if (IsActive(mainScreen))
    Manager().HideShop();
  else
    Manager().HideShopInGame();
  if (hammer_open) {
    ShowHammerBonus();
  } else if (undo_open) {
    ShowUndoBonus();
  } else if (bin_open) {
    ShowBinBonus();
  } else {
    SetActive(lockImage, false);
  }
}

void UIController::StopAnim() {
  tweenPos->OnFinished.Remove(this, &UIController::StopAnim);
  if (open_popUp) return;
  if (isshowLeaderboard) {
    isshowLeaderboard = false;
    SetActive(BgHome, true);
    SetActive(btnHomes, true);
  }
  undo_open = false;
  hammer_open = false;
  bin_open = false;
  for (const Popup& popup : popups)
    if (popup.closedWithPanel) SetActive(this->*popup.object, false);
  if (resetFromPause) {
    resetFromPause = false;
    pendingReset = nullptr;
    if (CurrentState() == State::PAUSED) {
      Pause();
      return;
    }
  }
  if (open)
    ShowSettings();
  else
    SetActive(lockImage, false);
}

// --- Menus ---

void UIController::ShowRate() {
  Links::Open(Links::Store(packageName));
  engine::Preferences::SetInt("Rated", 1);
}

void UIController::ShowPolicyLink() { Links::Open(policyLink, "No policy link available!"); }

void UIController::ShowAboutUs() { Links::Open(aboutLink, "No about us link available!"); }

void UIController::ShowPolicyPopup() {
  InputOn(false);
  SetActive(lockImage, true);
  SetActive(settingsMenu, false);
  PlayPanel(true, &UIController::StopPolicyPosAnim);
  SetActive(policy, true);
}

void UIController::ClosePolicyPopup() {
  InputOn(true);
  PlayPanel(false, &UIController::StopPolicyPosAnim);
}

void UIController::AgreePolicy() {
  engine::Preferences::SetInt(policyKey, 1);
  ClosePolicyPopup();
}

void UIController::ShowLanguage() {
  const std::string current = GameLanguage::Chosen();
  bool matched = false;
  showingLanguage = true;
  if (_toggleGroup) {
    for (engine::Toggle* toggle : _toggleGroup->toggles()) {
      if (toggle->gameObject().name() != current) continue;
      toggle->isOn(true);
      matched = true;
    }
  }
  if (!matched && defaultToggle) defaultToggle->isOn(true);
  showingLanguage = false;
  Show(language);
  SetActive(settingsMenu, false);
}

void UIController::ToggleLanguage() {
  if (showingLanguage || !_toggleGroup) return;
  for (const engine::Toggle* toggle : _toggleGroup->toggles())
    if (toggle->isOn()) GameLanguage::Choose(toggle->gameObject().name());
}

void UIController::StartTutorial() {
  // A game in progress is left from its own menu: from there the popup only returns to the settings.
  if (CurrentState() != State::MAIN_MENU) {
    engine::Log::Info("The tutorial starts from the main screen");
    Hide();
    return;
  }
  // The tutorial leaves the menus behind: the settings it may have been opened from do not reopen.
  settingsActive = open = false;
  Hide();
  TutorialEntry::MarkOffered();
  if (tutorialEntry) tutorialEntry->Begin();
}

void UIController::SkipTutorial() {
  TutorialEntry::MarkOffered();
  Hide();
}

void UIController::LeaveTutorial() {
  Hide();
  if (tutorialEntry) tutorialEntry->Leave();
}

void UIController::Pause() {
  if (CurrentState() != State::PAUSED && !Manager().Pause()) return;
  if (commandHandler) commandHandler->CancelHammer();
  InputOn(false);
  SetActive(lockImage, true);
  PlayPanel(true, &UIController::StopPausePosAnim);
  SetActive(pauseMenu, true);
}

void UIController::HidePauseMenu() {
  InputOn(true);
  PlayPanel(false, &UIController::StopPausePosAnim);
}

void UIController::ExitPauseMenu() {
  SetActive(lockPauseMenu, false);
  HidePauseMenu();
  SetActive(lockImage, false);
  Manager().Resume();
  engine::Log::Info(EnumName(CurrentState()));
}

void UIController::ShowSettings() {
  settingsActive = open = true;
  InputOn(false);
  SetActive(lockImage, true);
  SetActive(pauseMenu, false);
  PlayPanel(true, &UIController::StopSettingsPosAnim);
  SetActive(tutorial_menu, false);
  SetActive(help, false);
  SetActive(settingsMenu, true);
  engine::Log::Info("ShowSettings");
}

void UIController::HideSettings() {
  settingsActive = open = false;
  PlayPanel(false, &UIController::StopSettingsPosAnim);
}

void UIController::Home() {
  switch (CurrentState()) {
    case State::PAUSED:
      if (gameCanvas) gameCanvas->gameObject().SetActive(false);
      HidePauseMenu();
      SetActive(pauseMenu, false);
      SetActive(lockImage, false);
      break;
    case State::GAME_OVER:
      HideGameOver();
      break;
    default:
      break;
  }
  SetActive(inGameUI, false);
  SetActive(mainScreen, true);
  Manager().GoHome();
}

void UIController::Reset() {
  HidePauseMenu();
  SetActive(lockImage, false);
  Manager().Reset();
}

void UIController::Restart() {
  if (CurrentState() == State::GAME_OVER) HideGameOver();
  Manager().Restart();
}

// A second press while the screen is already being left would restart or leave the new game too.
void UIController::RestartGameOver() {
  if (engine::RoutineScheduler::Current().Running(leaving)) return;
  if (CommonLib::_instance) CommonLib::_instance->ShowInterstitial();
  leaving = StartRoutine(IERestart());
}

void UIController::HomeGameOver() {
  if (engine::RoutineScheduler::Current().Running(leaving)) return;
  if (CommonLib::_instance) CommonLib::_instance->ShowInterstitial();
  leaving = StartRoutine(IEHome());
}

// The game-over screen stays until the interstitial it asked for has been closed.
engine::Routine UIController::LeaveGameOver() {
  co_await engine::WaitForSeconds(0.2f);
  while (CommonLib::_instance && CommonLib::_instance->isInterstitialopen()) co_await engine::NextFrame();
  co_await engine::EndOfFrame();
}

engine::Routine UIController::IERestart() {
  co_await engine::WaitRoutine(StartRoutine(LeaveGameOver()));
  if (CurrentState() == State::GAME_OVER) HideGameOver();
  Manager().Restart();
}

engine::Routine UIController::IEHome() {
  co_await engine::WaitRoutine(StartRoutine(LeaveGameOver()));
  HideGameOver();
  SetActive(inGameUI, false);
  SetActive(mainScreen, true);
  Manager().GoHome();
}

// --- Leaderboard ---

void UIController::ShowLeaderBoard() {
  if (AnalyticsController::instance) AnalyticsController::instance->LogEvent(AnalyticsEvents::clickLeaderboard);
  // Without a service the screen opens at once and says it is offline; an account cannot be made.
  const CommonLib* lib = CommonLib::_instance;
  const bool needsName =
      lib && lib->settings.Configured() && engine::Preferences::GetString(CommonLib::memberIdKey).empty();
  Show(needsName ? inputName : leaderBoard);
  isshowLeaderboard = true;
  SetActive(BgHome, false);
  SetActive(btnHomes, false);
}

void UIController::HideLeaderBoard() { Hide(); }

void UIController::SubmitUsername() { StartRoutine(IESubmitUser()); }

void UIController::HideInputName() {
  SetActive(inputName, false);
  Show(leaderBoard);
}

engine::Routine UIController::IESubmitUser() {
  InputUsername& popup = *inputName->GetComponent<InputUsername>();
  const std::string name = popup.username->text();
  popup.EnablePopup(false);
  CommonLib& lib = *CommonLib::_instance;
  co_await engine::WaitRoutine(StartRoutine(lib.CreateUser(name)));
  co_await engine::WaitRoutine(StartRoutine(lib.UpdateHighscore(GameData::TopScore())));
  popup.EnablePopup(true);
  co_await engine::EndOfFrame();
  HideInputName();
}

// --- Popups ---

void UIController::Show(SceneObject* bonus) {
  for (const Popup& popup : popups) SetActive(this->*popup.object, false);
  open_popUp = true;
  InputOn(false);
  SetActive(lockImage, true);
  PlayPanel(true, &UIController::StopAnim);
  SetActive(bonus, true);
}

void UIController::Hide() {
  open_popUp = false;
  SetActive(lockImage, open);
  if (CurrentState() == State::SHOP) return;
  InputOn(true);
  PlayPanel(false, &UIController::StopAnim);
}

void UIController::ShowHammerBonus() {
  hammer_open = true;
  Show(hammerBonus);
}

void UIController::ShowUndoBonus() {
  if (!GameController::instance || GameController::instance->commandCount() == 0) return;
  undo_open = true;
  Show(undoBonus);
}

void UIController::ShowBinBonus() {
  bin_open = true;
  Show(binBonus);
}

void UIController::AskReset(std::function<void()> reset) {
  pendingReset = std::move(reset);
  Show(resetRequest);
}

void UIController::AskNewGame() {
  SetActive(pauseMenu, false);
  AskReset([this] { Reset(); });
  resetFromPause = true;
}

void UIController::ConfirmReset() {
  std::function<void()> reset = std::move(pendingReset);
  pendingReset = nullptr;
  SetActive(resetRequest, false);
  if (resetFromPause) {
    resetFromPause = false;
    open_popUp = false;
  } else {
    Hide();
  }
  if (reset) reset();
}

void UIController::ShowTutorialMenu() {
  Show(tutorial_menu);
  SetActive(settingsMenu, false);
}

void UIController::ShowHelp() {
  Show(help);
  SetActive(settingsMenu, false);
}

// The help offered after the first drop of a first game does not cover a menu opened meanwhile; it
// stays behind the Help button.
void UIController::OfferHelp() {
  if (CurrentState() == State::IN_GAME && !open_popUp && !open) ShowHelp();
}

void UIController::ShowQuitDialog() { Show(quitRequest); }

void UIController::QuitGame() { engine::Engine::Current().RequestQuit(); }

void UIController::HideContinueForAds() {
  Hide();
  stateMachine->SetTrigger(Trigger::Lose);
}

// --- Spin wheel ---

void UIController::ShowSpin() {
  if (AnalyticsController::instance) AnalyticsController::instance->LogEvent(AnalyticsEvents::clickShowSpin);
  oldState = CurrentState();
  if (!Manager().Spin()) return;
  InputOn(false);
  SetActive(lockImage, true);
  if (tweenPos) tweenPos->transform().anchoredPosition({0, 0});
  if (spinTweenScale) {
    spinTweenScale->OnlyOnFinished(this, &UIController::StopSpinScaleAnim);
    spinTweenScale->PlayForward();
  }
  SetActive(spin, true);
}

// A wheel that turns or hands out a gift keeps its popup open until it is done.
void UIController::CloseSpinPopup() {
  if (SpinController::instance && SpinController::instance->isBusy()) return;
  InputOn(true);
  if (!spinTweenScale) {
    StopSpinScaleAnim();
    return;
  }
  spinTweenScale->OnlyOnFinished(this, &UIController::StopSpinScaleAnim);
  spinTweenScale->PlayReverse();
}

void UIController::StopSpinScaleAnim() {
  if (spinTweenScale) spinTweenScale->OnFinished.Remove(this, &UIController::StopSpinScaleAnim);
  if (!InputIsOn()) return;
  SetActive(spin, false);
  SetActive(lockImage, false);
  stateMachine->SetTrigger(oldState == State::MAIN_MENU ? Trigger::GoHome : Trigger::InGame);
}

// --- Rewarded videos ---

void UIController::PlayVideo() {
  if (CommonLib::_instance) CommonLib::_instance->PlayVideo("rewardedVideo");
}

void UIController::ContinueForAds() {
  if (!CommonLib::_instance) return;
  CommonLib::_instance->PlayVideo("rewardedVideo");
  Hide();
}

// --- Shop and continue ---

void UIController::ShowShop() {
  if (!Manager().Shop()) return;
  open = true;
  SetActive(lockImage, true);
  InputOn(false);
  SetActive(shop, true);
  SetActive(hammerBonus, false);
  SetActive(undoBonus, false);
  SetActive(binBonus, false);
  PlayPanel(true, &UIController::StopShopAnim);
}

void UIController::HideShop() {
  open = false;
  InputOn(true);
  PlayPanel(false, &UIController::StopShopAnim);
}

// Short of coins, nothing is paid and the shop opens (OnCoinsNotEnough).
void UIController::ContunueForCoins() {
  std::optional<Spend> paid = Spend::ForCoins(GameConfig::continueForCoinsPrice);
  if (!paid) return;
  Hide();
  Manager().SecondChance(std::move(paid));
}

}  // namespace Zellory
