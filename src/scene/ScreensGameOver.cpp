#include "scene/ScreensGameOver.h"

#include "hud/GameOverUI.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "share/ScreenshotManager.h"
#include "share/ShareButton.h"
#include "screens/UIController.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

Text& Result(SceneObject& group, std::string name, Caption caption, Vec2 position, float fontSize,
             Color color) {
  SceneObject& box = UiBuilder::Node(group, name + "Box", position, {420, 200});
  S::Label(box, "Caption", caption, {0, 60}, {420, 50}, 38, S::muted);
  return S::Label(box, std::move(name), Caption::Raw("0"), {0, -20}, {420, fontSize * 1.2f}, fontSize, color);
}

}  // namespace

void ScreensGameOver::Build(SceneObject& canvas, UIController& ui, ScreensScene::Screens& out) {
  SceneObject& screen = UiBuilder::Fill(canvas, "GameOverScreen");
  screen.SetActive(false);
  UiBuilder::AddImage(screen, UiBuilder::ShapePicture(DrawShape::Rect), S::cover);
  GameOverUI& result = screen.AddComponent<GameOverUI>();
  result.animTime = 1;

  S::Decoration(screen, "Crown", "\u265B", {0, 720}, {180, 150}, S::gold);
  result.topText = &S::Label(screen, "TopText", "gameover.awesome", {0, 560}, {1000, 150}, 112, S::gold);
  SceneObject& particles = UiBuilder::Node(screen, "Particles", {0, 560}, {10, 10});
  ParticleEffect& burst = particles.AddComponent<ParticleEffect>();
  burst.startColor = S::gold;
  burst.count = 28;
  burst.lifetime = 1.2f;
  burst.speed = 520;
  burst.gravity = 600;
  result.particles = &particles;

  Button& coinsButton = S::ContinueButton(screen, "ContinueForCoins", {0, 330}, {680, 150});
  coinsButton.onClick.Add(&ui, &UIController::ContunueForCoins);
  result.coinsButton = &coinsButton.gameObject();

  result.adsOn = &UiBuilder::Node(screen, "AdsOn", {0, -220}, {10, 10}).transform();
  result.adsOff = &UiBuilder::Node(screen, "AdsOff", {0, -40}, {10, 10}).transform();

  SceneObject& group = UiBuilder::Node(screen, "MovableGroup", {0, -220}, {1000, 760});
  SceneObject& card = S::Panel(group, "Card", {0, 120}, {940, 520});
  result.scoreText = &Result(card, "ScoreText", "gameover.score", {0, 120}, 120, S::text);
  result.topScoreText = &Result(card, "TopScoreText", "gameover.best", {-220, -130}, 72, S::gold);
  result.coinsText = &Result(card, "CoinsText", "gameover.coins", {220, -130}, 72, S::text);
  S::TextButton(group, "RestartButton", "gameover.restart", {-230, -280}, {420, 150}, S::blue)
      .onClick.Add(&ui, &UIController::RestartGameOver);
  S::TextButton(group, "HomeButton", "gameover.home", {230, -280}, {420, 150}, S::slate)
      .onClick.Add(&ui, &UIController::HomeGameOver);
  Button& share = S::TextButton(group, "ShareButton", "gameover.share", {0, -450}, {420, 130}, S::teal);
  share.gameObject().AddComponent<ShareButton>();
  if (out.share) share.onClick.Add(out.share, &ScreenshotManager::SetScreen);
  result.movableGroup = &group;

  ui.gameOverScreen = &screen;
  out.gameOver = &result;
}

}  // namespace Zellory
