#include "scene/ScreensGameOver.h"

#include "hud/GameOverUI.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

Text& Result(SceneObject& group, std::string name, std::string_view caption, Vec2 position, float fontSize,
             Color color) {
  SceneObject& box = UiBuilder::Node(group, name + "Box", position, {420, 200});
  S::Label(box, "Caption", caption, {0, 60}, {420, 50}, 38, S::muted);
  return S::Label(box, std::move(name), "0", {0, -20}, {420, fontSize * 1.2f}, fontSize, color);
}

}  // namespace

void ScreensGameOver::Build(SceneObject& canvas, UIController& ui, ScreensScene::Screens& out) {
  SceneObject& screen = UiBuilder::Fill(canvas, "GameOverScreen");
  screen.SetActive(false);
  UiBuilder::AddImage(screen, UiBuilder::ShapePicture(DrawShape::Rect), S::cover);
  GameOverUI& result = screen.AddComponent<GameOverUI>();
  result.animTime = 1;

  S::Decoration(screen, "Crown", "\u265B", {0, 720}, {180, 150}, S::gold);
  result.topText = &S::Label(screen, "TopText", "AWESOME!", {0, 560}, {1000, 150}, 112, S::gold);
  SceneObject& particles = UiBuilder::Node(screen, "Particles", {0, 560}, {10, 10});
  ParticleEffect& burst = particles.AddComponent<ParticleEffect>();
  burst.startColor = S::gold;
  burst.count = 28;
  burst.lifetime = 1.2f;
  burst.speed = 520;
  burst.gravity = 600;
  result.particles = &particles;

  Button& coinsButton =
      S::TextButton(screen, "ContinueForCoins", "Continue   \u25CF 100", {0, 330}, {680, 150}, S::teal);
  coinsButton.onClick.Add(&ui, &UIController::ContunueForCoins);
  result.coinsButton = &coinsButton.gameObject();
  Button& videoButton =
      S::TextButton(screen, "ContinueForAds", "\u25B6 Continue for a video", {0, 330}, {680, 150}, S::gold);
  videoButton.onClick.Add(&ui, &UIController::ContinueForAds);
  result.continueForAds = &videoButton.gameObject();

  result.adsOn = &UiBuilder::Node(screen, "AdsOn", {0, -220}, {10, 10}).transform();
  result.adsOff = &UiBuilder::Node(screen, "AdsOff", {0, -40}, {10, 10}).transform();

  SceneObject& group = UiBuilder::Node(screen, "MovableGroup", {0, -220}, {1000, 760});
  SceneObject& card = S::Panel(group, "Card", {0, 120}, {940, 520});
  result.scoreText = &Result(card, "ScoreText", "SCORE", {0, 120}, 120, S::text);
  result.topScoreText = &Result(card, "TopScoreText", "BEST", {-220, -130}, 72, S::gold);
  result.coinsText = &Result(card, "CoinsText", "COINS", {220, -130}, 72, S::text);
  S::TextButton(group, "RestartButton", "Restart", {-230, -280}, {420, 150}, S::blue)
      .onClick.Add(&ui, &UIController::RestartGameOver);
  S::TextButton(group, "HomeButton", "Home", {230, -280}, {420, 150}, S::slate)
      .onClick.Add(&ui, &UIController::HomeGameOver);
  result.movableGroup = &group;

  ui.gameOverScreen = &screen;
  out.gameOver = &result;
}

}  // namespace Zellory
