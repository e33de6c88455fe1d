/*
 * Runs the game-over screen: enabling it sets the title, reports the game, chooses the continue
 * offer and schedules the count-ups. The delayed calls start routines that change only the integer
 * fields, and Update copies those into the labels each frame. A showing announced through
 * ShownAgain skips the counter, the analytics event and the leaderboard post.
 */
#include "hud/GameOverUI.h"

#include <algorithm>
#include <string>

#include "board/GameController.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "hud/NumberText.h"
#include "online/AnalyticsController.h"
#include "online/AnalyticsEvents.h"
#include "online/CommonLib.h"
#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/localization/LocalizedText.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"

namespace Zellory {

namespace {

// Seconds between the screen opening and the start of its numbers.
constexpr float countUpDelay = 0.5f;

void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void GameOverUI::OnEnable() {
  // The flag is used up here, so ShownAgain must be called before each repeated showing.
  const bool first = !again;
  again = false;
  if (first) ++levelCount;
  if (first && AnalyticsController::instance)
    AnalyticsController::instance->LogEvent(std::string(AnalyticsEvents::gameOverPrefix) + std::to_string(levelCount));
  // Only a new best score counts up; otherwise the stored top score is written once here, and
  // Update leaves that label alone.
  if (GameData::IsBestScore() != 0) {
    if (topText) engine::LocalizedText::Set(*topText, "gameover.newBest");
    Invoke(&GameOverUI::BestScoreTextAnim, countUpDelay);
  } else {
    if (topText) engine::LocalizedText::Set(*topText, "gameover.awesome");
    if (topScoreText) SetNumber(*topScoreText, GameData::TopScore());
  }
  // The game's score goes to the leaderboard with its record, which the service plays again; it keeps
  // each player's best. The outcome is only logged.
  if (first && CommonLib::_instance && !engine::Preferences::GetString(CommonLib::memberIdKey).empty()) {
    // Without a record the post carries an empty text, and without a ticket an empty optional. The
    // ticket is copied, so the routine does not depend on the controller's pointer.
    const GameController* game = GameController::instance;
    const GameRecord* record = game ? game->record() : nullptr;
    const SeedTicket* ticket = game ? game->ticket() : nullptr;
    StartRoutine(CommonLib::_instance->UpdateHighscore(GameData::Score(), record ? record->Text() : std::string{},
                                                       ticket ? std::optional<SeedTicket>(*ticket) : std::nullopt));
  }
  SetActive(particles, true);
  SetActive(bestRays, GameData::IsBestScore() != 0);
  SetActive(replayButton, GameController::instance && GameController::instance->record());

  // The video has priority; a video that becomes ready later does not change the offer.
  const bool offer = GameData::continueCounter() < GameConfig::continueForAdsCount;
  // Exactly one of the three outcomes is shown. With a limit of 1 and a counter of 0, a ready
  // video shows continueForAds and no video shows coinsButton; at a counter of 1, noContinue
  // appears.
  const bool video = offer && CommonLib::_instance && CommonLib::_instance->isVideoAvailable("rewardedVideo");
  SetActive(continueForAds, video);
  SetActive(coinsButton, offer && !video);
  SetActive(noContinue, !offer);
  const engine::Transform* place = offer ? adsOn : adsOff;
  // When the chosen anchor is not set, the group stays where it is but is still shown.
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

void GameOverUI::ScoreTextAnim() {
  StartRoutine(GameController::NumberAnim(0, GameData::Score(), animTime, [this](int v) { score = v; }));
}

void GameOverUI::CoinTextAnim() {
  StartRoutine(GameController::NumberAnim(0, GameData::coins(), animTime, [this](int v) { coins = v; }));
}

void GameOverUI::BestScoreTextAnim() {
  StartRoutine(GameController::NumberAnim(0, GameData::TopScore(), animTime, [this](int v) { topScore = v; }));
}

void GameOverUI::Hide() {
  // Clears the offer and the effects only; the title, the numbers and replayButton keep their
  // state.
  for (engine::SceneObject* o : {continueForAds, particles, bestRays, movableGroup, coinsButton, noContinue})
    SetActive(o, false);
}

}  // namespace Zellory
