/*
 * Drives a lost game through the game-over screen: buying a continue, restarting, going home, and
 * losing by declining the continue window. The tests bring the state machine to its lost state,
 * press a control by name, then compare the state, the panels shown and the stored values. Coins
 * and the continue count live in GameData, so tests set them around the loss. Simulated time moves
 * through Frame, Settle and RunFor, which lets the delayed exits be checked on both sides of their
 * wait.
 */
#include "ScreensFixture.h"
#include "hud/GameOverUI.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Text.h"

namespace Zellory {
namespace {

class GameOverFlowTest : public ScreensFixture {
 protected:
  // Enters play, fills the board and sends the trigger by hand, so no moves have to be played to
  // lose.
  void Lose() {
    EnterGame();
    FillBoard(*board);
    Send(Trigger::Lose);
    Frame();
    RunFor(0.7);  // the screen fades in before its controls take presses
  }
  engine::SceneObject* CoinsOffer() const { return ui->gameOverScreen->Find("ContinueForCoins"); }
};

TEST_F(GameOverFlowTest, TheScreenFollowsTheGameOverState) {
  Lose();
  EXPECT_EQ(state(), State::GAME_OVER);
  EXPECT_TRUE(Shown(ui->gameOverScreen));
  EXPECT_EQ(ui->gameOverScreen->Find("TopText")->GetComponent<engine::Text>()->text(), "AWESOME!");
  EXPECT_TRUE(Shown(CoinsOffer()));
}

TEST_F(GameOverFlowTest, ContinueForCoinsWithEnoughCoinsContinues) {
  // The continue costs 100: a balance of exactly 100 is enough and leaves 0, and 250 leaves 150.
  for (int coins : {100, 250}) {
    // The first round ends with the count at 1, so without this reset the second would end at 2
    // and fail the check below.
    GameData::continueCounter(0);
    Lose();
    GameData::coins(coins);
    const std::size_t listeners = GameData::OnCoinsChange.Count();
    Press(ui->gameOverScreen, "ContinueForCoins");
    EXPECT_EQ(GameData::coins(), coins - 100);
    EXPECT_EQ(state(), State::IN_GAME);
    EXPECT_FALSE(Shown(ui->gameOverScreen));
    EXPECT_EQ(GameData::continueCounter(), 1);
    Settle();
    EXPECT_FALSE(Shown(ui->lockImage));
    EXPECT_TRUE(screens.gameCanvas->interactable);
    EXPECT_EQ(GameData::OnCoinsChange.Count(), listeners) << "the purchase left no listener";
  }
}

TEST_F(GameOverFlowTest, ContinueForCoinsWithoutEnoughCoinsOpensTheShop) {
  Lose();
  GameData::coins(99);
  Press(ui->gameOverScreen, "ContinueForCoins");
  EXPECT_EQ(GameData::coins(), 99);
  EXPECT_EQ(state(), State::SHOP);
  EXPECT_TRUE(Shown(ui->shop));
  EXPECT_EQ(GameData::continueCounter(), 0);
  Settle();

  // Coins earned elsewhere later do not buy the continue behind the player's back.
  GameData::coins(500);
  EXPECT_EQ(GameData::continueCounter(), 0);
  Press(ui->shop, "CloseButton");
  Settle();
  EXPECT_EQ(state(), State::GAME_OVER);
  EXPECT_TRUE(Shown(ui->gameOverScreen));
}

TEST_F(GameOverFlowTest, AfterTwoContinuesNoOfferIsMade) {
  // Set before the loss, so the count is already in place when the screen opens.
  GameData::continueCounter(2);
  Lose();
  auto* screen = ui->gameOverScreen->GetComponent<GameOverUI>();
  EXPECT_FALSE(Shown(CoinsOffer()));
  const engine::Vec3 placed = screen->movableGroup->transform().position(), off = screen->adsOff->position();
  EXPECT_NEAR(placed.x, off.x, 1e-5f);
  EXPECT_NEAR(placed.y, off.y, 1e-5f);
}

TEST_F(GameOverFlowTest, RestartWaitsBeforeTheNewGame) {
  Lose();
  Press(ui->gameOverScreen, "RestartButton");
  // After 0.15 s the old state must still hold, and after 0.25 s in total the new one, so the wait
  // has to end between the two.
  RunFor(0.15);
  EXPECT_EQ(state(), State::GAME_OVER);
  RunFor(0.1);
  EXPECT_EQ(state(), State::IN_GAME);
  EXPECT_FALSE(Shown(ui->gameOverScreen));
}

TEST_F(GameOverFlowTest, HomeWaitsThenShowsTheMainScreen) {
  Lose();
  Press(ui->gameOverScreen, "HomeButton");
  RunFor(0.15);
  EXPECT_EQ(state(), State::GAME_OVER);
  RunFor(0.1);
  EXPECT_EQ(state(), State::MAIN_MENU);
  EXPECT_TRUE(Shown(ui->mainScreen));
  EXPECT_FALSE(Shown(ui->gameOverScreen));
  EXPECT_FALSE(Shown(ui->inGameUI));
}

TEST_F(GameOverFlowTest, BackKeyOnTheGameOverScreenKeepsIt) {
  Lose();
  Back();
  EXPECT_EQ(state(), State::GAME_OVER);
  EXPECT_TRUE(Shown(ui->gameOverScreen));
  EXPECT_FALSE(Shown(ui->lockImage));
}

TEST_F(GameOverFlowTest, DecliningTheContinueWindowLosesTheGame) {
  EnterGame();
  GameManager::InContinueForAds.Raise();
  EXPECT_TRUE(Shown(ui->continueForAds));
  Settle();
  Press(ui->continueForAds, "NoThanksButton");
  EXPECT_EQ(state(), State::GAME_OVER);
  Settle();
  EXPECT_FALSE(Shown(ui->continueForAds));
}

}  // namespace
}  // namespace Zellory

namespace Zellory {
namespace {

class LeavingGameOverTest : public ScreensFixture {};

TEST_F(LeavingGameOverTest, ASecondRestartPressWhileLeavingDoesNotRestartTheNewGame) {
  EnterGame();
  FillBoard(*board);
  Send(Trigger::Lose);
  Frame();
  ui->RestartGameOver();
  // This call comes while the first restart is still waiting to leave the screen.
  ui->RestartGameOver();
  Settle();
  EXPECT_EQ(state(), State::IN_GAME);
  // The state reads IN_GAME even if a second restart was sent, so the log is searched for the
  // complaint about a trigger that had no transition.
  for (const auto& line : engine::Log::Recent(engine::Log::capacity))
    EXPECT_EQ(line.text.find("No Restart trigger"), std::string::npos);
}

}  // namespace
}  // namespace Zellory
