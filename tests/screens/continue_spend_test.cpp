/*
 * Buys a continue with coins and checks which balance the preferences file holds afterwards. The
 * store is opened on a file before the screens are built, and both tests make the same purchase,
 * from 500 coins down to 400. One then lets frames pass and flushes the save manager, the other
 * quits at once.
 */
#include <string>

#include "../support/game/StoredPreferences.h"
#include "ScreensFixture.h"
#include "actions/TutorialEntry.h"
#include "screens/GameLanguage.h"
#include "screens/Languages.h"

namespace Zellory {
namespace {

// The continue bought on the game-over screen, as the next launch finds it: the preferences file,
// read by another connection after a crash or reopened after a quit.
class ContinueSpendTest : public ScreensFixture {
 protected:
  void BeforeBuild() override {
    prefs = (folder / "preferences.sqlite").string();
    ASSERT_TRUE(engine::Preferences::Open(prefs));
    // Written again because the fixture set it before this file was opened as the store.
    engine::Preferences::SetInt("ShowedHelp", 1);
    engine::Preferences::SetInt("Policy", 1);
    engine::Preferences::SetInt(TutorialEntry::offeredKey, 1);
    engine::Preferences::SetString(GameLanguage::key, Languages::defaultLanguage);
  }
  // A missing entry reads as -1, which matches neither 500 nor 400.
  int CoinsOnDisk() const { return StoredNumber(prefs, "coins").value_or(-1); }
  void BuyTheContinue() {
    EnterGame();
    GameData::coins(500);
    FillBoard(*board);
    Send(Trigger::Lose);
    Frame();
    RunFor(0.7);
    ASSERT_EQ(state(), State::GAME_OVER);
    Press(ui->gameOverScreen, "ContinueForCoins");
    ASSERT_EQ(state(), State::IN_GAME);
  }

  std::string prefs;
};

TEST_F(ContinueSpendTest, TheCoinsReachTheDiskWithTheContinuedBoardAndSurviveAQuit) {
  BuyTheContinue();
  EXPECT_EQ(CoinsOnDisk(), 500) << "stored before the continued board";
  Frames(2);
  manager->saveManager->Flush();
  EXPECT_EQ(CoinsOnDisk(), 400);
  manager->OnApplicationQuit();
  engine::Preferences::Close();
  ASSERT_TRUE(engine::Preferences::Open(prefs));
  EXPECT_EQ(GameData::coins(), 400);
}

TEST_F(ContinueSpendTest, AQuitRightAfterTheContinueStoresItsCoins) {
  BuyTheContinue();
  // No frame runs in between, so the quit itself has to store the coins.
  manager->OnApplicationQuit();
  engine::Preferences::Close();
  ASSERT_TRUE(engine::Preferences::Open(prefs));
  EXPECT_EQ(GameData::coins(), 400);
}

}  // namespace
}  // namespace Zellory
