#include "hud/GameOverUI.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "hud/NumberText.h"
#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace Zellory {

namespace {

constexpr float countUpDelay = 0.5f;

void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Counts `shown` from `valueFrom` to `valueTo` in even steps of game time; the last value is exactly
// `valueTo`, also when there is no time to count in.
engine::Routine NumberAnim(int valueFrom, int valueTo, float animTime, int& shown) {
  for (float elapsed = 0;;) {
    elapsed += engine::GameTime::deltaTime();
    const double t = animTime > 0 ? std::min(1.0, double(elapsed) / animTime) : 1.0;
    shown = int(valueFrom + (double(valueTo) - valueFrom) * t);
    if (elapsed >= animTime) co_return;
    co_await engine::NextFrame();
  }
}

}  // namespace

void GameOverUI::OnEnable() {
  if (GameData::IsBestScore() != 0) {
    if (topText) topText->text("NEW BEST!");
    Invoke(&GameOverUI::BestScoreTextAnim, countUpDelay);
  } else {
    if (topText) topText->text("AWESOME!");
    if (topScoreText) SetNumber(*topScoreText, GameData::TopScore());
  }
  SetActive(particles, true);

  const bool offer = GameData::continueCounter() < GameConfig::continueForAdsCount;
  SetActive(continueForAds, false);
  SetActive(coinsButton, offer);
  const engine::Transform* place = offer ? adsOn : adsOff;
  if (movableGroup && place) movableGroup->transform().position(place->position());
  SetActive(movableGroup, true);

  Invoke(&GameOverUI::CoinTextAnim, countUpDelay);
  Invoke(&GameOverUI::ScoreTextAnim, countUpDelay);
}

// A screen closed before its count-ups began leaves nothing pending.
void GameOverUI::OnDisable() { CancelInvoke(); }

void GameOverUI::Update() {
  if (scoreText) SetNumber(*scoreText, score);
  if (coinsText) SetNumber(*coinsText, coins);
  if (topScoreText && GameData::IsBestScore() != 0) SetNumber(*topScoreText, topScore);
}

void GameOverUI::ScoreTextAnim() { StartRoutine(NumberAnim(0, GameData::Score(), animTime, score)); }

void GameOverUI::CoinTextAnim() { StartRoutine(NumberAnim(0, GameData::coins(), animTime, coins)); }

void GameOverUI::BestScoreTextAnim() { StartRoutine(NumberAnim(0, GameData::TopScore(), animTime, topScore)); }

void GameOverUI::Hide() {
  for (engine::SceneObject* o : {continueForAds, particles, movableGroup, coinsButton}) SetActive(o, false);
}

}  // namespace Zellory
