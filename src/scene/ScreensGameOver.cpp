#include "scene/ScreensGameOver.h"

#include "data/GameConfig.h"
#include "hud/GameOverUI.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "scene/RaysPicture.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"
#include "share/ScreenshotManager.h"
#include "share/ShareButton.h"
#include "tween/UITweenGroupAlpha.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

Text& Result(SceneObject& group, std::string name, Caption caption, Vec2 position, float fontSize, Color color) {
  SceneObject& box = UiBuilder::Node(group, name + "Box", position, {420, 200});
  S::Label(box, "Caption", caption, {0, 60}, {420, 50}, 38, S::muted);
  return S::Label(box, std::move(name), Caption::Raw("0"), {0, -20}, {420, fontSize * 1.2f}, fontSize, color);
}

}  // namespace

// One opaque frame holds everything, so no part of the board shows between its parts. The screen
// fades in a moment after the board filled, so the player sees the full board first. With no
// continue left, a calm note takes the offer's place and nothing else moves.
void ScreensGameOver::Build(SceneObject& canvas, UIController& ui, ScreensScene::Screens& out) {
  SceneObject& screen = UiBuilder::Fill(canvas, "GameOverScreen");
  screen.SetActive(false);
  UiBuilder::AddImage(screen, UiBuilder::ShapePicture(DrawShape::Rect), S::cover);
  screen.AddComponent<ButtonGroup>();
  UITweenGroupAlpha& fade = screen.AddComponent<UITweenGroupAlpha>();
  fade.delay = 0.3f;
  fade.duration = 0.35f;
  fade.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
  GameOverUI& result = screen.AddComponent<GameOverUI>();
  result.animTime = 1;

  SceneObject& frame = S::Panel(screen, "Frame", {0, 0}, {940, 1320});
  S::Decoration(frame, "Crown", "\u265B", {0, 560}, {150, 120}, S::gold);
  SceneObject& rays = UiBuilder::Node(frame, "BestRays", {0, 440}, {0, 0});
  RaysPicture::Turning(rays, 760, 18).color(S::gold.WithAlpha(0.45f));
  result.bestRays = &rays;
  result.topText = &S::Label(frame, "TopText", "gameover.awesome", {0, 440}, {860, 130}, 100, S::gold);
  SceneObject& particles = UiBuilder::Node(frame, "Particles", {0, 440}, {10, 10});
  ParticleEffect& burst = particles.AddComponent<ParticleEffect>();
  burst.startColor = S::gold;
  burst.count = 28;
  burst.lifetime = 1.2f;
  burst.speed = 520;
  burst.gravity = 600;
  result.particles = &particles;

  result.noContinue =
      &S::Label(frame, "NoContinue", "gameover.noContinue", {0, 270}, {780, 80}, 38, S::muted).gameObject();
  Button& coinsButton = S::ContinueButton(frame, "ContinueForCoins", {0, 270}, {680, 140});
  coinsButton.onClick.Add(&ui, &UIController::ContunueForCoins);
  result.coinsButton = &coinsButton.gameObject();
  // A video has priority over coins: only one of the two offers shows, in the same place.
  // Dark letters on the gold face: white ones there are hard to read.
  Button& videoButton = UiBuilder::LabelButton(frame, "ContinueForAds", "gameover.continueVideo", {0, 270}, {680, 140},
                                               S::gold, S::background, 56);
  videoButton.onClick.Add(&ui, &UIController::ContinueForAds);
  result.continueForAds = &videoButton.gameObject();

  // The results sit in one place with or without an offer.
  constexpr Vec2 resultsPlace{0, -192};
  result.adsOn = &UiBuilder::Node(frame, "AdsOn", resultsPlace, {10, 10}).transform();
  result.adsOff = &UiBuilder::Node(frame, "AdsOff", resultsPlace, {10, 10}).transform();

  SceneObject& group = UiBuilder::Node(frame, "MovableGroup", resultsPlace, {900, 840});
  SceneObject& card = S::Panel(group, "Card", {0, 110}, {860, 440}, S::slate);
  result.scoreText = &Result(card, "ScoreText", "gameover.score", {0, 100}, 120, S::text);
  result.topScoreText = &Result(card, "TopScoreText", "gameover.best", {-210, -110}, 72, S::gold);
  result.coinsText = &Result(card, "CoinsText", "gameover.coins", {210, -110}, 72, S::text);
  S::TextButton(group, "RestartButton", "gameover.restart", {-215, -240}, {400, 140}, S::blue)
      .onClick.Add(&ui, &UIController::RestartGameOver);
  S::TextButton(group, "HomeButton", "gameover.home", {215, -240}, {400, 140}, S::slate)
      .onClick.Add(&ui, &UIController::HomeGameOver);
  Button& share = S::TextButton(group, "ShareButton", "gameover.share", {-215, -380}, {400, 110}, S::teal);
  Button& replay = S::TextButton(group, "ReplayButton", "gameover.replay", {215, -380}, {400, 110}, S::slate);
  replay.onClick.Add(&ui, &UIController::ReplayGameOver);
  result.replayButton = &replay.gameObject();
  share.gameObject().AddComponent<ShareButton>();
  if (out.share) share.onClick.Add(out.share, &ScreenshotManager::SetScreen);
  result.movableGroup = &group;

  ui.gameOverScreen = &screen;
  out.gameOver = &result;
}

}  // namespace Zellory
