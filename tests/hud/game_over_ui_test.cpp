/*
 * Tests the game over screen: which objects it shows, where it places the button group and how its
 * numbers count up. A test writes the results into GameData first, then activates the screen and
 * lets time run, because the screen picks the results up when it is shown. The count-ups begin
 * half a second after showing and last for animTime, so the RunFor steps are chosen around those
 * two moments.
 */
#include "HudFixture.h"
#include "data/GameData.h"
#include "hud/GameOverUI.h"
#include "platform/core/Transform.h"

namespace Zellory {
namespace {

class GameOverUITest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    engine::Scene& scene = engine::Scene::Current();
    screen = &scene.CreateObject("GameOverScreen");
    // The screen is inactive before GameOverUI is added, so the component's fields can be filled
    // in before Show first activates it.
    screen->SetActive(false);
    ui = &screen->AddComponent<GameOverUI>();
    // With one second of counting after the half-second delay, the numbers reach their targets
    // about 1.5 seconds after showing.
    ui->animTime = 1;
    ui->particles = &scene.CreateObject("Particles", screen);
    ui->bestRays = &scene.CreateObject("BestRays", screen);
    ui->continueForAds = &scene.CreateObject("ContinueForAds", screen);
    ui->coinsButton = &scene.CreateObject("CoinsButton", screen);
    ui->movableGroup = &scene.CreateObject("MovableGroup", screen);
    // The two markers differ in height, -2 and 1, so the group's y tells which one it was moved
    // to.
    ui->adsOn = &scene.CreateObject("AdsOn", screen).transform();
    ui->adsOn->position({0, -2, 0});
    ui->adsOff = &scene.CreateObject("AdsOff", screen).transform();
    ui->adsOff->position({0, 1, 0});
    ui->topText = &Text("TopText");
    ui->scoreText = &Text("ScoreText");
    ui->topScoreText = &Text("TopScoreText");
    ui->coinsText = &Text("CoinsText");
    // These start switched off, so finding one on later proves that showing the screen did it. The
    // rays are left on, which lets a test see them being switched off.
    for (engine::SceneObject* o : {ui->particles, ui->continueForAds, ui->coinsButton, ui->movableGroup})
      o->SetActive(false);
  }

  engine::Text& Text(const std::string& name) {
    engine::SceneObject& o = engine::Scene::Current().CreateObject(name, screen);
    return o.AddComponent<engine::Text>();
  }
  // A lost game with these results; `newBest` counts how often the best score was overtaken.
  static void Results(int score, int coins, int topScore, int newBest, int continues = 0) {
    GameData::TopScore(topScore);
    GameData::Score(score);
    GameData::coins(coins);
    GameData::IsBestScore(newBest);
    GameData::continueCounter(continues);
  }
  void Show() {
    screen->SetActive(true);
    Frame();
  }
  // Throws if the label does not start with a number, so a label still holding no figure fails the
  // test.
  static int Shown(const engine::Text* label) { return std::stoi(label->text()); }

  engine::SceneObject* screen = nullptr;
  GameOverUI* ui = nullptr;
};

TEST_F(GameOverUITest, WithoutANewBestTheBestScoreIsInPlaceAtOnce) {
  Results(300, 120, 800, 0);
  Show();
  EXPECT_EQ(ui->topText->text(), "AWESOME!");
  EXPECT_EQ(ui->topScoreText->text(), "800");
  EXPECT_EQ(Shown(ui->scoreText), 0);
  EXPECT_TRUE(ui->particles->activeSelf());
  EXPECT_FALSE(ui->bestRays->activeSelf()) << "rays turn behind a new best only";
  EXPECT_TRUE(ui->movableGroup->activeSelf());

  // Stops just short of the delay, so the numbers must not have moved; the further 1.2 seconds
  // reach 1.65, past the end of the count.
  RunFor(0.45);
  EXPECT_EQ(Shown(ui->scoreText), 0);
  EXPECT_EQ(Shown(ui->coinsText), 0);
  RunFor(1.2);
  EXPECT_EQ(Shown(ui->scoreText), 300);
  EXPECT_EQ(Shown(ui->coinsText), 120);
  EXPECT_EQ(ui->topScoreText->text(), "800");
}

TEST_F(GameOverUITest, ANewBestCountsUpAllThreeNumbersTogetherAfterHalfASecond) {
  // The stored best score is set to 0, yet its label has to end at 900, the score just reached.
  Results(900, 150, 0, 1);
  Show();
  EXPECT_EQ(ui->topText->text(), "NEW BEST!");
  EXPECT_TRUE(ui->bestRays->activeSelf());
  RunFor(0.45);
  EXPECT_EQ(Shown(ui->scoreText), 0);
  EXPECT_EQ(Shown(ui->topScoreText), 0);

  RunFor(0.55);  // about halfway through the count-ups
  for (const auto& [label, target] :
       {std::pair{ui->scoreText, 900}, std::pair{ui->topScoreText, 900}, std::pair{ui->coinsText, 150}}) {
    EXPECT_GT(Shown(label), 0) << label->gameObject().name();
    EXPECT_LT(Shown(label), target) << label->gameObject().name();
  }
  RunFor(0.7);
  EXPECT_EQ(Shown(ui->scoreText), 900);
  EXPECT_EQ(Shown(ui->topScoreText), 900);
  EXPECT_EQ(Shown(ui->coinsText), 150);
}

TEST_F(GameOverUITest, ContinueForCoinsIsOfferedForTheFirstTwoLosses) {
  struct Case {
    int continues;
    bool offer;
  };
  // Zero and one earlier continues still get the offer, while two and five do not. With the offer
  // the group sits at the adsOn height, otherwise at adsOff.
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{5, false}}) {
    Results(10, 10, 10, 0, c.continues);
    Show();
    EXPECT_EQ(ui->coinsButton->activeSelf(), c.offer) << c.continues;
    EXPECT_FALSE(ui->continueForAds->activeSelf());
    EXPECT_FLOAT_EQ(ui->movableGroup->transform().position().y, c.offer ? -2.f : 1.f) << c.continues;
    // Hide switches the objects off again, so in the next round a visible coins button can only
    // come from that round's showing.
    ui->Hide();
    screen->SetActive(false);
    EXPECT_FALSE(ui->coinsButton->activeSelf());
    EXPECT_FALSE(ui->movableGroup->activeSelf());
    EXPECT_FALSE(ui->particles->activeSelf());
  }
}

TEST_F(GameOverUITest, ASecondShowingStartsFromTheNumbersOfTheFirst) {
  Results(40, 30, 100, 0);
  Show();
  // Two seconds let the first count finish, leaving 40 and 30 in the labels.
  RunFor(2);
  screen->SetActive(false);
  Results(70, 60, 100, 0);
  Show();
  // This is still within the delay, so the labels show the earlier numbers and have not been reset
  // to zero.
  RunFor(0.3);
  EXPECT_EQ(Shown(ui->scoreText), 40);
  EXPECT_EQ(Shown(ui->coinsText), 30);
  RunFor(1.5);
  EXPECT_EQ(Shown(ui->scoreText), 70);
}

TEST_F(GameOverUITest, AScreenClosedEarlyStartsNoCountUp) {
  Results(40, 30, 100, 1);
  Show();
  screen->SetActive(false);
  // Runs well past the half-second delay, the moment at which a count-up left pending would have
  // started and changed the score.
  RunFor(1);
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
  EXPECT_EQ(ui->score, 0);
}

}  // namespace
}  // namespace Zellory
