/*
 * Checks what a rewarded video pays, when adverts may appear and what is logged about them. A test
 * brings the game into some state, plays an advert on the fixture's house network and looks at the
 * coins, wheel, screens or analytics file. Watching to the end marks a reward as earned, and
 * closing the video turns it into something according to the game state. Derived fixtures choose
 * how the networks behave through adMode.
 */
#include <algorithm>
#include <chrono>
#include <thread>

#include "AdsFixture.h"
#include "flow/VideoReward.h"
#include "platform/ui/Text.h"

namespace Zellory {
namespace {

// The event name is looked up from the reward, not from the state. Coins and none both have an
// empty name, so an empty event does not tell whether something was paid.
TEST(VideoRewardTable, EachStateHasItsReward) {
  const struct {
    State state;
    VideoReward reward;
    std::string_view event;
  } cases[] = {
      {State::IN_GAME, VideoReward::coins, ""},
      {State::GAME_OVER, VideoReward::continueGame, "Click Watch video to Continue"},
      {State::SPIN, VideoReward::spin, "Click Watch video to spin"},
      {State::MAIN_MENU, VideoReward::none, ""},
      {State::PLAY, VideoReward::none, ""},
      {State::PAUSED, VideoReward::none, ""},
      {State::SHOP, VideoReward::coins, ""},
      {State::TUTORIAL, VideoReward::none, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VideoRewardFor(c.state), c.reward) << EnumName(c.state);
    EXPECT_EQ(VideoRewardEvent(VideoRewardFor(c.state)), c.event) << EnumName(c.state);
  }
}

using RewardTest = AdsFixture;

// WatchVideo(true) runs for 1.2 s, past the end of the one-second video, so closing it pays: 7 +
// 50 = 57. CoinsUp holds the gain, not the new total.
TEST_F(RewardTest, AVideoWatchedDuringPlayGivesFiftyCoinsWithTheFloatingLabel) {
  EnterGame();
  GameData::coins(7);
  WatchVideo(true);
  EXPECT_EQ(GameData::coins(), 57);
  EXPECT_EQ(GameData::CoinsUp(), 50);
  engine::SceneObject* label = ui->inGameUI->Find("CoinsUpText");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_FALSE(common->hasReward());
  EXPECT_FALSE(common->isPlayingVideo());
}

// The back key closes the advert, not the game under it: no pause menu, and an early close pays nothing.
TEST_F(RewardTest, TheBackKeyDuringAVideoClosesTheVideo) {
  EnterGame();
  common->PlayVideo();
  Frames(2);
  ASSERT_TRUE(common->advertOnScreen());
  Back();
  Frames(2);
  EXPECT_EQ(ads->OnScreen(), "none");
  EXPECT_EQ(state(), State::IN_GAME);
  EXPECT_FALSE(Shown(ui->pauseMenu));
  EXPECT_EQ(GameData::coins(), 0);
  Back();
  EXPECT_EQ(state(), State::PAUSED) << "with the advert gone the key is the game's again";
}

// Having played a video and having earned a reward are separate flags. The first is set here
// without the second, and it is the one that holds back the next interstitial.
TEST_F(RewardTest, AVideoClosedEarlyGrantsNothing) {
  EnterGame();
  WatchVideo(false);
  EXPECT_EQ(GameData::coins(), 0);
  EXPECT_FALSE(common->hasReward());
  EXPECT_TRUE(common->hasPlayedVideo()) << "a video was shown all the same";
  EXPECT_TRUE(common->isVideoAvailable()) << "the next video is loading at once";
}

TEST_F(RewardTest, AVideoOnTheGameOverScreenContinuesTheGame) {
  EnterGame();
  FillBoard(*board);
  Send(Trigger::Lose);
  RunFor(0.7);  // the screen fades in before its controls take presses
  ASSERT_TRUE(Shown(ui->gameOverScreen->Find("ContinueForAds"))) << "a video is ready, so it is offered";
  EXPECT_FALSE(Shown(ui->gameOverScreen->Find("ContinueForCoins")));
  Press(ui->gameOverScreen, "ContinueForAds");
  Frame();
  RunFor(1.2);
  ads->CloseVideo();
  Frames(2);
  EXPECT_EQ(state(), State::IN_GAME);
  EXPECT_EQ(GameData::continueCounter(), 1);
  // EventsInFile destroys the analytics controller to complete the file, so it has to come after
  // everything that should be logged.
  const auto events = EventsInFile();
  EXPECT_NE(std::find(events.begin(), events.end(), "Click Watch video to Continue"), events.end());
}

TEST_F(RewardTest, AVideoOnTheWheelGivesASpinAndElsewhereNothing) {
  ui->ShowSpin();
  Settle();
  // The starting number of spins is taken as a baseline. The second video, closed on the main
  // menu, must leave it at one more, and its unused reward is cleared so that no later state can
  // collect it.
  const int spins = wheel->spinNumber();
  WatchVideo(true);
  EXPECT_EQ(wheel->spinNumber(), spins + 1);

  ui->CloseSpinPopup();
  Settle();
  ASSERT_EQ(state(), State::MAIN_MENU);
  WatchVideo(true);
  EXPECT_EQ(wheel->spinNumber(), spins + 1);
  EXPECT_EQ(GameData::coins(), 0);
  EXPECT_FALSE(common->hasReward());
}

// The reward follows the state at the close, not the one in which the video began.
TEST_F(RewardTest, ARewardIsGrantedByTheStateAtTheClose) {
  EnterGame();
  common->PlayVideo();
  RunFor(1.2);
  // The reward is already earned in play but the video is still open. Losing now changes the state
  // under it, so the close continues the game and the 50 coins of play are not paid.
  ASSERT_TRUE(common->hasReward());
  FillBoard(*board);
  Send(Trigger::Lose);
  ads->CloseVideo();
  Frames(2);
  EXPECT_EQ(state(), State::IN_GAME);
  EXPECT_EQ(GameData::continueCounter(), 1);
  EXPECT_EQ(GameData::coins(), 0);
}

TEST_F(RewardTest, NoInterstitialRightAfterAVideoButAtTheNextOccasion) {
  EnterGame();
  WatchVideo(true);
  // The first request after a video shows nothing but clears hasPlayedVideo, so the second one
  // goes through.
  common->ShowInterstitial();
  Frames(2);
  EXPECT_EQ(ads->OnScreen(), "none");
  EXPECT_FALSE(common->hasPlayedVideo());
  common->ShowInterstitial();
  Frames(2);
  EXPECT_EQ(ads->OnScreen(), "interstitial");
  EXPECT_TRUE(common->isInterstitialopen());
  // This goes straight to the network, only a few frames into the 0.5 s countdown, and must be
  // ignored. The fixture's CloseInterstitial further down waits 0.6 s before it closes.
  ads->CloseInterstitial();
  Frames(2);
  EXPECT_EQ(ads->OnScreen(), "interstitial") << "the close control comes after the countdown";
  EXPECT_TRUE(Shown(ads->interstitialCountdown ? &ads->interstitialCountdown->gameObject() : nullptr));
  EXPECT_FALSE(Shown(ads->interstitialClose));
  CloseInterstitial();
  EXPECT_FALSE(common->isInterstitialopen());
  EXPECT_EQ(ads->OnScreen(), "none");
  Frames(2);
  EXPECT_TRUE(common->isVideoAvailable());
}

TEST_F(RewardTest, RestartFromTheGameOverScreenWaitsForTheInterstitial) {
  EnterGame();
  FillBoard(*board);
  Send(Trigger::Lose);
  RunFor(0.7);
  Press(ui->gameOverScreen, "RestartButton");
  // No video has been played, so the first request shows the interstitial. The restart stays
  // pending in GAME_OVER until the advert is closed.
  RunFor(0.4);
  EXPECT_EQ(ads->OnScreen(), "interstitial");
  EXPECT_EQ(state(), State::GAME_OVER);
  CloseInterstitial();
  Frames(3);
  EXPECT_EQ(state(), State::IN_GAME);
}

TEST_F(RewardTest, TheSettingsPanelTurnsTheSharingOfStatisticsOffAndOn) {
  ui->ShowSettings();
  Settle();
  EXPECT_TRUE(AnalyticsController::sharing());
  Tap(ui->settingsMenu, "Box");
  EXPECT_FALSE(AnalyticsController::sharing());
  EXPECT_FALSE(Shown(ui->settingsMenu->Find("Checkmark")));
  Tap(ui->settingsMenu, "Box");
  EXPECT_TRUE(AnalyticsController::sharing());
}

TEST_F(RewardTest, TheShopsVideoButtonWorksOnlyWhileAVideoIsReady) {
  ui->ShowShop();
  Settle();
  // The same button is read before and during the video, so its state has to be updated while the
  // shop stays open.
  const auto* button = ui->shop->Find("WatchVideoButton")->GetComponent<engine::Button>();
  EXPECT_TRUE(button->interactable);
  Press(ui->shop, "WatchVideoButton");
  Frames(2);
  EXPECT_EQ(ads->OnScreen(), "video");
  EXPECT_FALSE(button->interactable) << "the one video is on screen";
  RunFor(1.2);
  ads->CloseVideo();
  Frames(2);
  EXPECT_EQ(GameData::coins(), 50) << "the shop's video pays in coins";
}

class NoVideoTest : public AdsFixture {
 protected:
  // The mode is set in the constructor because the network is built from it during SetUp, which
  // runs later. Both sources need turning off: with the first one alone empty, the second network
  // would still supply a video, as FallbackTest shows.
  NoVideoTest() { adMode = "fill,video=fail,plexo=empty,message=Timed out"; }
};

TEST_F(NoVideoTest, WithoutAVideoNothingPlaysAndTheCoinsAreOffered) {
  EXPECT_FALSE(common->isVideoAvailable());
  EXPECT_TRUE(Logged("HandleRewardBasedVideoFailedToLoad event received with message: Timed out"));
  EnterGame();
  // Asking for a video when none is loaded must do nothing, neither showing an advert nor
  // disturbing the game.
  common->PlayVideo();
  Frames(2);
  EXPECT_EQ(ads->OnScreen(), "none");
  FillBoard(*board);
  Send(Trigger::Lose);
  Frame();
  EXPECT_FALSE(Shown(ui->gameOverScreen->Find("ContinueForAds")));
  EXPECT_TRUE(Shown(ui->gameOverScreen->Find("ContinueForCoins")));
}

// The main screen's leaderboard button is counted as it opens the leaderboard.
TEST_F(RewardTest, TheLeaderboardButtonLogsItsClick) {
  Press(ui->mainScreen, "LeaderboardButton");
  Settle();
  EXPECT_TRUE(ui->leaderboardShown());
  EXPECT_EQ(EventsInFile(), std::vector<std::string>{"Click Leaderboard"});
}

class FallbackTest : public AdsFixture {
 protected:
  FallbackTest() { adMode = "fill,video=empty"; }
};

TEST_F(FallbackTest, TheSecondNetworkPlaysWhenTheFirstHasNoVideo) {
  ASSERT_TRUE(common->isVideoAvailable());
  EnterGame();
  WatchVideo(true);
  EXPECT_EQ(GameData::coins(), 50);
  WatchVideo(false);
  EXPECT_TRUE(Logged("Ad skipped"));
  EXPECT_EQ(GameData::coins(), 50) << "a skipped video gives nothing";
  const auto events = EventsInFile();
  // The watched video writes a start and a finish, the skipped one just its start, which makes
  // three entries in this order.
  const std::vector<std::string> expected{"Watch Plexo Ads Stated", "Watch Plexo Ads Finished",
                                          "Watch Plexo Ads Stated"};
  EXPECT_EQ(events, expected);
}

// The network's callbacks come from its worker thread, as in the window, and still pay the reward.
class WorkerThreadTest : public AdsFixture {
 protected:
  // The mode is applied after the fixture's own defaults, so it overrides the workerThread = false
  // set there.
  WorkerThreadTest() { adMode = "fill,thread=worker"; }
  // Frames until the condition holds; the worker answers in microseconds, the bound only ends a hang.
  template <class Condition>
  bool FramesUntil(Condition done) {
    // The condition is tested before each frame, so one that already holds costs nothing. 2000
    // rounds with a 1 ms sleep give the worker at least two seconds.
    for (int k = 0; k < 2000 && !done(); ++k) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST_F(WorkerThreadTest, AVideoReportedFromTheWorkerPaysInPlay) {
  ASSERT_TRUE(FramesUntil([this] { return common->isVideoAvailable(); }));
  EnterGame();
  common->PlayVideo();
  ASSERT_TRUE(FramesUntil([this] { return common->isPlayingVideo(); }));
  RunFor(1.2);
  ads->CloseVideo();
  // The close is reported from another thread and lands in some later frame, so the test waits for
  // the coins instead of counting frames.
  ASSERT_TRUE(FramesUntil([] { return GameData::coins() == 50; }));
  EXPECT_FALSE(common->isPlayingVideo());
}

}  // namespace
}  // namespace Zellory
