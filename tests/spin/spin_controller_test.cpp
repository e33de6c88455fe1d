/*
 * Drives the spin wheel through its popup, frame by frame, and checks the spin count, the gifts,
 * the buttons and the screens behind it. A turn runs in two stages: the wheel turns until it
 * stops, which takes one spin, and then stays busy while the gift flies to its counter. Some tests
 * spin for real; others set the wheel's angle and call CompleteRotation, so that the gift is
 * known. The spin count is held by the wheel and stored in the preferences, and opening the popup
 * may add the daily spin to it.
 */
#include <cmath>

#include "../online/AdsFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "spin/DailySpin.h"

namespace Zellory {
namespace {

class SpinTest : public AdsFixture {
 protected:
  std::string Counter() const { return wheel->spinNumerText->text(); }
  void Open() {
    ui->ShowSpin();
    Settle();
  }
  // Turns the wheel until it stops; the gift is then on its way.
  void SpinToStop() {
    wheel->Spin();
    // The limit of 600 frames keeps a wheel that never stops from hanging the test; the later
    // waits on isBusy are bounded for the same reason.
    for (int k = 0; k < 600 && wheel->isTurning(); ++k) Frame();
    Frame();
  }
  // A key that was never written reads as 1, so a first gift is measured from a stock of 1.
  int Stock(std::string_view key) { return engine::Preferences::GetInt(key, 1); }
};

TEST_F(SpinTest, AFirstTimePlayerHoldsTwoSpinsAndTheCounterTellsHowMany) {
  Open();
  EXPECT_EQ(state(), State::SPIN);
  EXPECT_EQ(wheel->spinNumber(), 2);
  EXPECT_EQ(Counter(), "x 2");
  EXPECT_EQ(engine::Preferences::GetString("LAST_DATE_REWARDSPIN"), DailySpin::Format(DailySpin::Today()));
  SpinToStop();
  EXPECT_EQ(Counter(), "x 1") << "the spin is taken when the wheel stops, before the gift lands";
  EXPECT_EQ(engine::Preferences::GetInt("SpinNumber"), 1);
}

// Whatever the random speed, the arrow ends on the middle of a segment, and the wheel names its gift.
TEST_F(SpinTest, TheWheelStopsOnASegmentsMiddleAndSaysWhatItGives) {
  ASSERT_GT(wheel->segmentAngle, 0);
  engine::Preferences::SetInt("SpinNumber", 5);
  // UpdateSpinNumber takes a change, not a total: with 2 spins held, 5 - 2 adds 3. The wheel keeps
  // its own number, so setting the preference alone would not be enough.
  wheel->UpdateSpinNumber(5 - wheel->spinNumber());
  Open();
  for (int round = 0; round < 3; ++round) {
    SpinToStop();
    const float angle = wheel->wheel->transform().localEulerAngles().z;
    // The signed distance to the nearest multiple of the segment angle. With segments of 45
    // degrees, an angle of 91 gives 91 - 2 * 45 = 1, and 359.999 gives about -0.001 rather than
    // nearly a whole segment.
    const float off = angle - std::round(angle / wheel->segmentAngle) * wheel->segmentAngle;
    EXPECT_NEAR(off, 0, 1e-3) << round;
    ASSERT_TRUE(wheel->isBusy()) << "a gift is always found";
    // The gift has to land before the next round can spin.
    for (int k = 0; k < 400 && wheel->isBusy(); ++k) Frame();
  }
  const struct {
    int segment;
    const char* text;
  } cases[] = {{0, "50 coins"}, {1, "1 hammer"}, {4, "1 spin"}, {7, "1 hammer"}};
  for (const auto& c : cases) {
    wheel->wheel->transform().localEulerAngles({0, 0, wheel->segmentAngle * float(c.segment)});
    // The gift text follows the wheel's angle on the next frame, not at the moment the angle is
    // set.
    Frame();
    EXPECT_EQ(wheel->giftText->text(), c.text) << c.segment;
  }
}

TEST_F(SpinTest, TheDailySpinComesOncePerDay) {
  Open();
  ui->CloseSpinPopup();
  Settle();
  Open();
  EXPECT_EQ(wheel->spinNumber(), 2);
  ui->CloseSpinPopup();
  Settle();
  // A stored day in the past makes the next opening a later day's visit, so the count goes from 2
  // to 3.
  engine::Preferences::SetString("LAST_DATE_REWARDSPIN", "2000-01-01");
  Open();
  EXPECT_EQ(wheel->spinNumber(), 3);
}

TEST_F(SpinTest, WithNoSpinTheCounterShowsZeroAndTheSpinButtonIsOff) {
  // With today already stored, opening adds no daily spin, which would otherwise raise the count
  // above zero.
  engine::Preferences::SetString("LAST_DATE_REWARDSPIN", DailySpin::Format(DailySpin::Today()));
  engine::Preferences::SetInt("SpinNumber", 0);
  wheel->UpdateSpinNumber(-wheel->spinNumber());
  Open();
  EXPECT_EQ(Counter(), "0");
  EXPECT_FALSE(wheel->btnSpin->interactable);
  EXPECT_TRUE(wheel->btnWatch->interactable) << "a video is ready";
  // Called directly, past the disabled button: Spin itself has to refuse when no spin is left.
  wheel->Spin();
  EXPECT_FALSE(wheel->isTurning());
}

// The segment under the arrow decides the gift: the wheel is set so that segment k stands there.
TEST_F(SpinTest, EachSegmentGrantsItsGift) {
  const struct {
    int segment;
    int coins, hammer, undo, bin, spins;
  } cases[] = {{0, 50, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0}, {2, 100, 0, 0, 0, 0}, {3, 0, 0, 1, 0, 0},
               {4, 0, 0, 0, 0, 1},  {5, 0, 0, 0, 1, 0}, {6, 25, 0, 0, 0, 0},  {7, 0, 1, 0, 0, 0}};
  Open();
  for (const auto& c : cases) {
    // Read anew for each segment, because gifts from earlier rounds stay in the stock.
    const int coins = GameData::coins(), hammer = Stock("Hammer"), undo = Stock("Undo"), bin = Stock("Bin"),
              spins = wheel->spinNumber();
    // Eight segments of 45 degrees fill the circle; segment 3, for example, stands under the arrow
    // at 135.
    wheel->wheel->transform().localEulerAngles({0, 0, 45.f * float(c.segment)});
    // Ends a turn that was never started, so no spin is taken. That is why segment 0 leaves the
    // spin count unchanged and segment 4 raises it by a full 1.
    wheel->CompleteRotation();
    ASSERT_TRUE(wheel->isBusy()) << c.segment;
    RunFor(3.2);
    EXPECT_FALSE(wheel->isBusy()) << c.segment;
    EXPECT_EQ(GameData::coins() - coins, c.coins) << c.segment;
    EXPECT_EQ(Stock("Hammer") - hammer, c.hammer) << c.segment;
    EXPECT_EQ(Stock("Undo") - undo, c.undo) << c.segment;
    EXPECT_EQ(Stock("Bin") - bin, c.bin) << c.segment;
    EXPECT_EQ(wheel->spinNumber() - spins, c.spins) << c.segment;
  }
}

TEST_F(SpinTest, TheGiftFliesToItsCounterAndGoes) {
  Open();
  // Segment 0 gives coins, so the flight must end at the coin counter.
  wheel->wheel->transform().localEulerAngles({0, 0, 0});
  wheel->CompleteRotation();
  EXPECT_TRUE(Shown(wheel->lockImage));
  RunFor(2.05);
  engine::SceneObject* gift = ui->spin->Find("Gift");
  ASSERT_NE(gift, nullptr);
  // The distance is squared: 1e-4 allows 0.01 units here, and the 2.5e-3 for the glow below allows
  // 0.05.
  EXPECT_LT((gift->transform().position() - wheel->coin->transform().position()).SqrMagnitude(), 1e-4f);
  ASSERT_NE(gift->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_EQ(gift->GetComponent<engine::Canvas>()->sortingLayerName, "Effects") << "drawn over every screen";
  EXPECT_EQ(engine::Canvas::Ordered().back(), gift->GetComponent<engine::Canvas>())
      << engine::Canvas::Ordered().back()->gameObject().name();
  engine::SceneObject* glow = gift->Find("Glow");
  ASSERT_NE(glow, nullptr);
  // The glow follows its parent's last step a frame later: it stays within a few units of the wheel.
  EXPECT_LT((glow->transform().position() - wheel->wheel->transform().position()).SqrMagnitude(), 2.5e-3f)
      << "the glow stays where the gift set off";
  RunFor(1.2);
  EXPECT_EQ(ui->spin->Find("Gift"), nullptr);
  EXPECT_FALSE(Shown(wheel->lockImage));
}

TEST_F(SpinTest, ASecondPressWhileTheWheelTurnsStartsNoSecondTurn) {
  Open();
  wheel->Spin();
  Frames(10);
  EXPECT_FALSE(wheel->btnSpin->interactable);
  EXPECT_FALSE(wheel->btnWatch->interactable);
  // Both calls go past the disabled buttons, so the wheel's own checks must stop a second turn and
  // a video.
  wheel->Spin();
  wheel->PlayVideo();
  Frame();
  EXPECT_EQ(ads->OnScreen(), "none");
  ui->CloseSpinPopup();
  Frames(2);
  EXPECT_EQ(state(), State::SPIN) << "the popup waits for the wheel";
  for (int k = 0; k < 600 && wheel->isBusy(); ++k) Frame();
  EXPECT_GE(wheel->spinNumber(), 1) << "one spin used, plus whatever the gift gave";
  // Two spins less the one used leave 1; if the wheel stops on the segment that gives a spin, the
  // count is 2 again.
  EXPECT_LE(wheel->spinNumber(), 2);
  EXPECT_TRUE(wheel->btnWatch->interactable);
}

// While a gift flies the game's bars are raised over the wheel; once it has landed they go back to
// what they were: hidden over the main screen, every frame of the close included, and shown in play.
TEST_F(SpinTest, AfterAGiftTheScreenBehindTheWheelIsAsItWas) {
  // The main screen comes first, because the second round enters the game and stays there.
  for (const bool inPlay : {false, true}) {
    if (inPlay) EnterGame();
    Open();
    SpinToStop();
    bool raised = false;
    for (int k = 0; k < 400 && wheel->isBusy(); ++k) {
      Frame();
      // Remembers whether the bars were visible in at least one frame, as they need not be up for
      // the whole flight.
      raised = raised || Shown(ui->inGameUI);
    }
    EXPECT_TRUE(raised) << inPlay;
    EXPECT_EQ(Shown(ui->inGameUI), inPlay);
    EXPECT_EQ(Shown(ui->inGame), inPlay) << "the board behind the wheel";
    ui->CloseSpinPopup();
    for (int k = 0; k < 60; ++k) {
      Frame();
      // Checked on each frame of the close, so that bars or a screen flashing up for a single
      // frame fail the test.
      ASSERT_EQ(Shown(ui->inGameUI), inPlay) << inPlay << " frame " << k;
      ASSERT_EQ(Shown(ui->mainScreen), !inPlay) << inPlay << " frame " << k;
    }
    EXPECT_EQ(state(), inPlay ? State::IN_GAME : State::MAIN_MENU);
  }
}

TEST_F(SpinTest, ThePopupReturnsWhereItWasOpened) {
  Open();
  // The back key must close the popup just as CloseSpinPopup does for the game further down.
  Back();
  Settle();
  EXPECT_EQ(state(), State::MAIN_MENU);
  EXPECT_FALSE(Shown(ui->spin));
  EnterGame();
  Open();
  EXPECT_EQ(state(), State::SPIN);
  ui->CloseSpinPopup();
  Settle();
  EXPECT_EQ(state(), State::IN_GAME);
  EXPECT_FALSE(Shown(ui->lockImage));
  const auto events = EventsInFile();
  // One event for each opening: the first from the main screen, the second from the game.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Click Show Spin"), 2);
}

}  // namespace
}  // namespace Zellory
