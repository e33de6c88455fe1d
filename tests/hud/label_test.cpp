/*
 * Exercises the HUD labels against the static player data in GameData. A test builds a label
 * object, attaches the component under test, changes GameData and reads the text back. One frame
 * is run after the component is added so that it can start. Later changes are mostly checked
 * without another frame, so the text has to follow inside the setter's own call. The coin and
 * combo labels are different: they start inactive, play a tween when activated and must hide
 * themselves when it ends.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "hud/CoinText.h"
#include "hud/Coins.h"
#include "hud/ComboText.h"
#include "hud/PriceText.h"
#include "hud/Score.h"
#include "hud/TopScore.h"
#include "tween/UITweenPosition.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {
namespace {

using LabelTest = HudFixture;

TEST_F(LabelTest, ScoreAndCoinsFollowTheirEvents) {
  GameData::Score(12);
  GameData::coins(40);
  engine::SceneObject& score = Label("Score");
  score.AddComponent<Score>();
  engine::SceneObject& coins = Label("Coins");
  coins.AddComponent<Coins>();
  // Both values were set before the labels existed, so this frame must fetch the current values,
  // not wait for a change.
  Frame();
  EXPECT_EQ(TextOf(score), "12");
  EXPECT_EQ(TextOf(coins), "40");

  // No frame runs between these setters and the checks. The pair also covers a negative score and
  // a seven-digit amount without separators.
  GameData::Score(-7);
  GameData::coins(1234567);
  EXPECT_EQ(TextOf(score), "-7");
  EXPECT_EQ(TextOf(coins), "1234567");
}

// The label is hidden at launch while the first board's record loads, as the in-game overlay is.
TEST_F(LabelTest, BestScoreShowsTheBoardsBestWhenItAppearsAndFollowsTheScorePastIt) {
  engine::SceneObject& best = Label("TopScore", "--");
  best.SetActive(false);
  TopScore& top = best.AddComponent<TopScore>();
  Frame();
  GameData::TopScore(777);
  GameData::onTopScoresChanged.Raise();
  best.SetActive(true);
  Frame();
  EXPECT_EQ(TextOf(best), "777");
  EXPECT_TRUE(top.isUpdated);

  // 600 is below the best of 777 and leaves the text alone; 800 passes it, and from there the
  // label moves with the score.
  GameData::Score(600);
  EXPECT_EQ(TextOf(best), "777");
  GameData::Score(800);
  EXPECT_EQ(TextOf(best), "800");
  GameData::Score(1250);
  EXPECT_EQ(TextOf(best), "1250");

  // Another board, loaded while the label is hidden, shows its own best when the label comes back.
  best.SetActive(false);
  // The new best, 40, is lower than the 1250 on display, so the label has to read the record again
  // on activation, not keep the larger number. No frame runs before the check.
  GameData::TopScore(40);
  best.SetActive(true);
  EXPECT_EQ(TextOf(best), "40");
}

TEST_F(LabelTest, PriceLabelsShowTheirBoosterPrice) {
  engine::SceneObject& bin = Label("Bin");
  // The item is assigned after the component is added but before the first frame.
  bin.AddComponent<PriceText>().item = BoosterItem::Bin;
  engine::SceneObject& hammer = Label("Hammer");
  hammer.AddComponent<PriceText>().item = BoosterItem::Hammer;
  engine::SceneObject& undo = Label("Undo");
  undo.AddComponent<PriceText>().item = BoosterItem::Undo;
  Frame();
  EXPECT_EQ(TextOf(bin), "100");
  EXPECT_EQ(TextOf(hammer), "100");
  EXPECT_EQ(TextOf(undo), "50");

  // The expected prices are the starting price times the level plus one: bin 100 × 3 = 300, hammer
  // 100 × 2 = 200, undo 50 × 4 = 200.
  GameData::BinBonusLevel(2);
  GameData::HummerBonusLevel(1);
  GameData::UndoBonusLevel(3);
  EXPECT_EQ(TextOf(bin), "300");
  EXPECT_EQ(TextOf(hammer), "200");
  EXPECT_EQ(TextOf(undo), "200");
}

TEST_F(LabelTest, LabelsLeaveThePlayerDataWhenDestroyed) {
  engine::SceneObject& score = Label("Score");
  score.AddComponent<Score>();
  Label("Coins").AddComponent<Coins>();
  Label("Best").AddComponent<TopScore>();
  Label("Price").AddComponent<PriceText>().item = BoosterItem::Undo;
  Frame();
  // Dropping the engine destroys the scene with its labels, while the GameData events are static
  // and live on. A handler left behind would point at a dead component.
  engine_.reset();
  EXPECT_TRUE(GameData::onScoresChanged.Empty());
  EXPECT_TRUE(GameData::OnCoinsChange.Empty());
  EXPECT_TRUE(GameData::onTopScoresChanged.Empty());
  EXPECT_TRUE(GameData::onUndoTurnPriceChange.Empty());
  GameData::Score(3);  // must not reach the destroyed label
}

struct CoinLabel {
  engine::SceneObject* object;
  UITweenPosition* tween;
};

// The object is deactivated before its components are added, because the tween plays on enable and
// would otherwise start before the test has set a position and a gain.
CoinLabel MakeCoinLabel() {
  engine::SceneObject& o = engine::Scene::Current().CreateObject("CoinsUp");
  o.SetActive(false);
  CoinText& coin = o.AddComponent<CoinText>();
  coin.coinsText = &o.AddComponent<engine::Text>();
  UITweenPosition& tween = o.AddComponent<UITweenPosition>();
  tween.to = {0, 1, 0};
  tween.duration = 0.5f;
  tween.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
  coin.positionTween = &tween;
  return {&o, &tween};
}

TEST_F(LabelTest, CoinLabelShowsTheGainAndHidesWhenItsFlightEnds) {
  CoinLabel label = MakeCoinLabel();
  label.object->transform().position({2, 3, 0});
  // The second round reuses the same object, so hiding, unsubscribing and returning to the start
  // must all have worked in the first. The 0.5 s tween is still running after 0.3 s and over after
  // 0.8 s.
  for (int gain : {20, 0}) {
    GameData::CoinsUp(gain);
    label.object->SetActive(true);
    EXPECT_EQ(TextOf(*label.object), "+ " + std::to_string(gain));
    RunFor(0.3);
    EXPECT_TRUE(label.object->activeSelf());
    RunFor(0.5);
    EXPECT_FALSE(label.object->activeSelf());
    EXPECT_TRUE(label.tween->OnFinished.Empty());
    EXPECT_NEAR(label.object->transform().position().y, 3, 1e-4);  // back at the start for the next use
  }
}

TEST_F(LabelTest, ComboBannerPicksACheerAndHidesAfterItsTween) {
  engine::SceneObject& banner = engine::Scene::Current().CreateObject("ComboText");
  banner.SetActive(false);
  ComboText& combo = banner.AddComponent<ComboText>();
  combo.comboText = &banner.AddComponent<engine::Text>();
  UITweenRectPosition& tween = banner.AddComponent<UITweenRectPosition>();
  tween.duration = 0.4f;
  tween.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
  combo.tweenPosition = &tween;

  // The list of one has a certain outcome. With three cheers the pick may vary, so six rounds
  // check membership, not a particular text.
  const std::vector<std::vector<std::string>> cases{{"Only!"}, {"Great!", "Combo!", "Awesome!"}};
  for (const auto& texts : cases) {
    combo.textCombos = texts;
    for (int k = 0; k < 6; ++k) {
      banner.SetActive(true);
      EXPECT_NE(std::find(texts.begin(), texts.end(), TextOf(banner)), texts.end()) << TextOf(banner);
      RunFor(0.6);
      EXPECT_FALSE(banner.activeSelf());
    }
  }
}

}  // namespace
}  // namespace Zellory
