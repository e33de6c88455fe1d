/*
 * Drives the screens as a player would, with control presses, taps and the back key, and also with
 * triggers and game-data events sent directly. Each step is judged by the game state, by which
 * scene objects are shown, and often by the lockImage cover and the canvas's interactable flag,
 * which change together around a popup. A check placed straight after an input demands an
 * immediate effect, while one placed after Settle() lets closing popups and passing labels finish
 * first. Tests that need a running game call EnterGame() before anything else.
 */
#include <vector>

#include "ScreensFixture.h"
#include "data/BoardTable.h"
#include "flow/ModeButton.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Text.h"

namespace Zellory {
namespace {

using UIControllerTest = ScreensFixture;

TEST_F(UIControllerTest, StartsOnTheMainScreenWithoutCover) {
  EXPECT_EQ(state(), State::MAIN_MENU);
  EXPECT_TRUE(Shown(ui->mainScreen));
  EXPECT_TRUE(Shown(ui->buttonsGrid));
  // One expectation serves the whole list, so the object's name is streamed into the message to
  // tell which one was wrongly shown.
  for (engine::SceneObject* o : {ui->lockImage, ui->inGameUI, ui->inGame, ui->gameOverScreen, ui->comboText,
                                 ui->tutorial_1, ui->tutorial_2, ui->pauseMenu, ui->shop})
    EXPECT_FALSE(Shown(o)) << o->name();
  EXPECT_TRUE(screens.gameCanvas->interactable);
}

// One play and one reset control per board of the table, titled with the name its layout has.
TEST_F(UIControllerTest, TheMainScreenOffersEveryBoardByItsName) {
  // This has to be an ASSERT: the loop indexes BoardTable::rows with the same k, so a longer scene
  // list would read past the table.
  ASSERT_EQ(screens.boards.size(), BoardTable::count);
  std::vector<std::string> titles;
  std::vector<std::string> names;
  for (std::size_t k = 0; k < screens.boards.size(); ++k) {
    const ScreensScene::BoardSlot& slot = screens.boards[k];
    EXPECT_EQ(slot.key, BoardTable::rows[k].key);
    ASSERT_NE(slot.play, nullptr);
    ASSERT_NE(slot.reset, nullptr);
    // A board's position in the table doubles as its Shape value, so the rows, the scene's slots
    // and the Shape enum must keep the same order.
    EXPECT_EQ(slot.play->thisShape, static_cast<Shape>(k));
    EXPECT_EQ(slot.reset->thisShape, static_cast<Shape>(k));
    engine::SceneObject* title = slot.play->gameObject().Find("Title");
    ASSERT_NE(title, nullptr);
    titles.push_back(title->GetComponent<engine::Text>()->text());
    names.emplace_back(BoardTable::rows[k].name);
  }
  // The English texts give each board the name of its row.
  EXPECT_EQ(titles, names);
}

TEST_F(UIControllerTest, BackKeyOnTheMainScreenOpensAndClosesTheQuitPopup) {
  // The popup, the cover and the disabled canvas are checked before Settle(), so they must be in
  // place as soon as the key is handled, and the popup must still be there afterwards.
  Back();
  EXPECT_TRUE(Shown(ui->quitRequest));
  EXPECT_TRUE(Shown(ui->lockImage));
  EXPECT_FALSE(screens.gameCanvas->interactable);
  Settle();
  EXPECT_TRUE(Shown(ui->quitRequest));

  Back();
  Settle();
  EXPECT_FALSE(Shown(ui->quitRequest));
  EXPECT_FALSE(Shown(ui->lockImage));
  EXPECT_TRUE(screens.gameCanvas->interactable);
  EXPECT_EQ(state(), State::MAIN_MENU);
}

TEST_F(UIControllerTest, QuitControlAsksTheEngineToQuit) {
  // Both controls are called "QuitButton", and the parent passed to Press() tells them apart. The
  // one on the main screen must not quit by itself; only the one inside the popup does.
  Press(ui->mainScreen, "QuitButton");
  Settle();
  // Checked after Settle() so that a quit request arriving late would be noticed too.
  EXPECT_FALSE(engine_->quitRequested());
  Press(ui->quitRequest, "QuitButton");
  EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(UIControllerTest, BackKeyInPlayPausesAndResumes) {
  EnterGame();
  EXPECT_TRUE(Shown(ui->inGameUI));
  EXPECT_TRUE(Shown(ui->inGameButtons));
  EXPECT_FALSE(Shown(ui->mainScreen));

  Back();
  EXPECT_EQ(state(), State::PAUSED);
  EXPECT_TRUE(Shown(ui->pauseMenu));
  EXPECT_TRUE(Shown(ui->lockImage));
  Settle();

  Back();
  // Play resumes with the key press itself, while the menu and the cover are only required to be
  // gone once things have settled.
  EXPECT_EQ(state(), State::IN_GAME);
  Settle();
  EXPECT_FALSE(Shown(ui->pauseMenu));
  EXPECT_FALSE(Shown(ui->lockImage));
  EXPECT_TRUE(screens.gameCanvas->interactable);
}

TEST_F(UIControllerTest, PauseControlThenResumeControl) {
  EnterGame();
  Press(ui->inGameUI, "PauseButton");
  EXPECT_EQ(state(), State::PAUSED);
  Settle();
  EXPECT_FALSE(screens.gameCanvas->interactable);
  Press(ui->pauseMenu, "ResumeButton");
  Settle();
  EXPECT_EQ(state(), State::IN_GAME);
  EXPECT_FALSE(Shown(ui->pauseMenu));
  EXPECT_FALSE(Shown(ui->lockImage));
}

// A single back key leads from the settings straight into play. It does not stop at the pause menu
// the settings were opened from, unlike the help, which returns to the settings when it is closed.
TEST_F(UIControllerTest, BackKeyClosesSettingsOpenedFromThePauseMenuAndResumes) {
  EnterGame();
  Back();
  Settle();
  Press(ui->pauseMenu, "SettingsButton");
  EXPECT_TRUE(Shown(ui->settingsMenu));
  EXPECT_FALSE(Shown(ui->pauseMenu));
  Settle();

  Back();
  Settle();
  EXPECT_EQ(state(), State::IN_GAME);
  EXPECT_FALSE(Shown(ui->settingsMenu));
  EXPECT_FALSE(Shown(ui->lockImage));
  EXPECT_TRUE(screens.gameCanvas->interactable);
}

// One popup replaces another here, so closing the help brings the settings back with the cover
// still up. The cover goes only when the settings, opened straight from the main screen, are
// closed as well.
TEST_F(UIControllerTest, PopupOpenedFromSettingsReturnsToSettings) {
  Press(ui->mainScreen, "SettingsButton");
  Settle();
  Press(ui->settingsMenu, "HelpButton");
  EXPECT_TRUE(Shown(ui->help));
  EXPECT_FALSE(Shown(ui->settingsMenu));
  Settle();

  Press(ui->help, "CloseButton");
  Settle();
  EXPECT_FALSE(Shown(ui->help));
  EXPECT_TRUE(Shown(ui->settingsMenu));
  EXPECT_TRUE(Shown(ui->lockImage));

  Press(ui->settingsMenu, "CloseButton");
  Settle();
  EXPECT_FALSE(Shown(ui->settingsMenu));
  EXPECT_FALSE(Shown(ui->lockImage));
  EXPECT_EQ(state(), State::MAIN_MENU);
}

// The first spawning pass on a device asks for the help; later passes do not.
TEST_F(UIControllerTest, TheHelpShowsAfterTheFirstSpawningPassOnly) {
  // Clears the stored flag so that the next pass counts as the first one, whatever value was there
  // before.
  engine::Preferences::SetInt("ShowedHelp", 0);
  EnterGame();
  board->InNewGame();
  RunFor(3);
  EXPECT_TRUE(Shown(ui->help));
  // The fallback passed to GetInt is 0, so reading 1 proves that the flag was really stored.
  EXPECT_EQ(engine::Preferences::GetInt("ShowedHelp", 0), 1);
  // The help has to be closed before the second pass, or the last check would find the popup left
  // over from the first.
  ui->Hide();
  Settle();
  board->InNewGame();
  RunFor(3);
  EXPECT_FALSE(Shown(ui->help));
}

TEST_F(UIControllerTest, OpeningAPopupWhileAnotherClosesKeepsTheNewOne) {
  ui->ShowHelp();
  Settle();
  // There is deliberately no Settle() between these two calls: the quit popup opens while the help
  // is still closing. The end of that closing must not take away the new popup or the cover it
  // needs.
  ui->Hide();
  ui->ShowQuitDialog();
  Settle();
  EXPECT_TRUE(Shown(ui->quitRequest));
  EXPECT_FALSE(Shown(ui->help));
  EXPECT_TRUE(Shown(ui->lockImage));
}

TEST_F(UIControllerTest, FailedHammerPurchaseOpensTheShopAndReturnsToThePopup) {
  EnterGame();
  ui->ShowHammerBonus();
  Settle();
  // A purchase sets the balance to the current coins less the price. With 0 coins the result is
  // negative, so the shop opens in place of the popup.
  GameData::coins(GameData::coins() - GameData::HummerPrice());  // no coins: refused
  EXPECT_EQ(state(), State::SHOP);
  EXPECT_TRUE(Shown(ui->shop));
  EXPECT_FALSE(Shown(ui->hammerBonus));
  Settle();

  Press(ui->shop, "CloseButton");
  Settle();
  EXPECT_EQ(state(), State::IN_GAME);
  EXPECT_FALSE(Shown(ui->shop));
  EXPECT_TRUE(Shown(ui->hammerBonus));
  EXPECT_TRUE(Shown(ui->lockImage));

  // Closing the popup must also end its claim to return after the shop, which the second visit to
  // the shop checks.
  Back();
  Settle();
  EXPECT_FALSE(Shown(ui->hammerBonus));
  EXPECT_FALSE(Shown(ui->lockImage));

  // Once closed, the popup no longer comes back after the shop.
  ui->ShowShop();
  Settle();
  ui->HideShop();
  Settle();
  EXPECT_EQ(state(), State::IN_GAME);
  EXPECT_FALSE(Shown(ui->hammerBonus));
  EXPECT_FALSE(Shown(ui->lockImage));
}

TEST_F(UIControllerTest, ShopClosedOverTheMainScreenReturnsToTheMainMenu) {
  // Asking for a negative balance takes the same way into the shop as a refused purchase, but with
  // no popup and no game behind it, so closing the shop must lead to the main menu.
  GameData::coins(-1);
  EXPECT_EQ(state(), State::SHOP);
  Settle();
  Back();
  Settle();
  EXPECT_EQ(state(), State::MAIN_MENU);
  EXPECT_FALSE(Shown(ui->shop));
  EXPECT_FALSE(Shown(ui->lockImage));
  EXPECT_TRUE(Shown(ui->mainScreen));
}

TEST_F(UIControllerTest, AtMostThreeFloatingCoinLabels) {
  EnterGame();
  auto shownLabels = [&] {
    std::vector<engine::SceneObject*> shown;
    for (std::size_t k = 0; k < ui->inGameUI->childCount(); ++k) {
      engine::SceneObject& c = ui->inGameUI->child(k);
      // Labels are counted only while active, so one that stays in the scene switched off does not
      // disturb the count.
      if (c.name() == "CoinsUpText" && c.activeSelf()) shown.push_back(&c);
    }
    return shown;
  };
  // Four awards come with no time passing between them, so all four labels would be up together
  // without the limit; only three may be.
  for (int k = 0; k < 4; ++k) GameData::CoinsUp(20);
  const auto shown = shownLabels();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]->Find("Amount")->GetComponent<engine::Text>()->text(), "+ 20");

  Settle();
  EXPECT_TRUE(shownLabels().empty());
  // The limit is on labels shown at once, not on awards: after the first ones have gone, a new
  // award gets its label again.
  GameData::CoinsUp(5);
  EXPECT_EQ(shownLabels().size(), 1u);
}

TEST_F(UIControllerTest, ComboEventShowsTheBanner) {
  EnterGame();
  // The banner appears within this call and has to disappear without any further input.
  GameData::ComboCounter(2);
  EXPECT_TRUE(Shown(ui->comboText));
  Settle();
  EXPECT_FALSE(Shown(ui->comboText));
}

TEST_F(UIControllerTest, TutorialHintsFollowTheTutorial) {
  Send(Trigger::Tutorial);
  // The first hint comes with the in-game UI but without its buttons; raising InTutorial then
  // swaps it for the second hint.
  EXPECT_TRUE(Shown(ui->tutorial_1));
  EXPECT_TRUE(Shown(ui->inGameUI));
  EXPECT_FALSE(Shown(ui->inGameButtons));
  GameManager::InTutorial.Raise();
  EXPECT_FALSE(Shown(ui->tutorial_1));
  EXPECT_TRUE(Shown(ui->tutorial_2));
}

TEST_F(UIControllerTest, TapsReachTheControlsOnlyWhileNoPopupCoversThem) {
  EnterGame();
  int boosterTaps = 0;
  // The handler counts into a local variable by reference, so it is valid only while this test
  // body runs.
  screens.Booster(BoosterItem::Hammer).button->onClick.Add(this, [&] { ++boosterTaps; });
  Tap(ui->inGameUI, "HammerButton");
  // This first tap proves that the button can be hit when nothing covers it. Without it, the
  // unchanged count during the pause would prove nothing.
  EXPECT_EQ(boosterTaps, 1);

  Tap(ui->inGameUI, "PauseButton");
  EXPECT_EQ(state(), State::PAUSED);
  Settle();
  Tap(ui->inGameUI, "HammerButton");
  EXPECT_EQ(boosterTaps, 1);

  Tap(ui->pauseMenu, "ResumeButton");
  Settle();
  EXPECT_EQ(state(), State::IN_GAME);
  Tap(ui->inGameUI, "HammerButton");
  // The count moves from 1 to 2, so the tap made under the cover was dropped and not delivered
  // late.
  EXPECT_EQ(boosterTaps, 2);
}

TEST_F(UIControllerTest, TheQuitPopupCoversTheBoardButtons) {
  Back();
  Settle();
  // A tap that got through the cover would start a board and leave MAIN_MENU. The StayButton tap
  // that follows shows that the popup's own controls can still be reached.
  Tap(ui->buttonsGrid, "ModeButton_Hexagon");
  EXPECT_EQ(state(), State::MAIN_MENU);
  Tap(ui->quitRequest, "StayButton");
  Settle();
  EXPECT_FALSE(Shown(ui->quitRequest));
  EXPECT_FALSE(Shown(ui->lockImage));
}

TEST_F(UIControllerTest, UndoPopupNeedsAMoveToTakeBack) {
  EnterGame();
  // No move has been made since EnterGame(), so there is nothing to take back. The refused request
  // must not leave the cover behind either.
  ui->ShowUndoBonus();
  EXPECT_FALSE(Shown(ui->undoBonus));
  EXPECT_FALSE(Shown(ui->lockImage));
}

TEST_F(UIControllerTest, HomeFromThePauseMenu) {
  EnterGame();
  Back();
  Settle();
  Press(ui->pauseMenu, "HomeButton");
  EXPECT_EQ(state(), State::MAIN_MENU);
  Settle();
  EXPECT_TRUE(Shown(ui->mainScreen));
  for (engine::SceneObject* o : {ui->pauseMenu, ui->lockImage, ui->inGameUI, ui->inGame})
    EXPECT_FALSE(Shown(o)) << o->name();
}

TEST_F(UIControllerTest, NewGameFromThePauseMenuAsksFirstThenStartsAFreshGame) {
  EnterGame();
  Back();
  Settle();
  Press(ui->pauseMenu, "ResetButton");
  Settle();
  // Asking for a new game does not leave the pause: the state stays PAUSED until the request is
  // confirmed.
  EXPECT_EQ(state(), State::PAUSED);
  EXPECT_TRUE(Shown(ui->resetRequest));
  EXPECT_FALSE(Shown(ui->pauseMenu));
  EXPECT_TRUE(Shown(ui->lockImage));

  Press(ui->resetRequest, "ConfirmButton");
  Settle();
  EXPECT_EQ(state(), State::IN_GAME);
  for (engine::SceneObject* o : {ui->resetRequest, ui->pauseMenu, ui->lockImage}) EXPECT_FALSE(Shown(o)) << o->name();
  EXPECT_TRUE(screens.gameCanvas->interactable);
}

// Keeping the game, by the control or by the back key, goes back to the pause menu with the game intact.
TEST_F(UIControllerTest, AResetRequestTurnedDownReturnsToThePauseMenu) {
  // Both rounds share one scene, so each must finish on the main menu, where EnterGame() can start
  // again; the last steps of the loop pause once more and go home for that reason.
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "keep control");
    EnterGame();
    Back();
    Settle();
    Press(ui->pauseMenu, "ResetButton");
    Settle();
    if (byBackKey)
      Back();
    else
      Press(ui->resetRequest, "KeepButton");
    Settle();
    EXPECT_EQ(state(), State::PAUSED);
    EXPECT_FALSE(Shown(ui->resetRequest));
    EXPECT_TRUE(Shown(ui->pauseMenu));
    EXPECT_TRUE(Shown(ui->lockImage));
    Press(ui->pauseMenu, "ResumeButton");
    Settle();
    EXPECT_EQ(state(), State::IN_GAME);
    Back();
    Settle();
    Press(ui->pauseMenu, "HomeButton");
    Settle();
  }
}

TEST_F(UIControllerTest, AGoneControllerIsNoLongerCalled) {
  // With the controller's object destroyed, the events below are ones that elsewhere bring up a
  // coin label or the shop. The state must still follow the triggers back to the main menu, and no
  // error may be logged.
  engine::Scene::Current().Destroy(ui->gameObject());
  Frame();
  GameData::CoinsUp(5);
  GameData::coins(-1);
  Send(Trigger::Shop);
  Send(Trigger::BackToMainMenu);
  EXPECT_EQ(state(), State::MAIN_MENU);
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

}  // namespace
}  // namespace Zellory
