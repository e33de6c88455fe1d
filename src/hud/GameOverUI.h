#pragma once
#include "platform/core/Component.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Zellory {

// The result of a lost game: a title, three numbers that count up from zero and the continue offer.
class GameOverUI : public engine::Component {
 public:
  static inline int levelCount = 0;  // showings in this run

  engine::SceneObject* particles = nullptr;
  engine::SceneObject* bestRays = nullptr;  // turning behind a new best score
  engine::SceneObject* continueForAds = nullptr;
  engine::SceneObject* movableGroup = nullptr;
  engine::Text* topText = nullptr;
  engine::SceneObject* coinsButton = nullptr;
  engine::SceneObject* noContinue = nullptr;    // said only when no continue is left
  engine::SceneObject* replayButton = nullptr;  // offered when the game has a record to watch
  float animTime = 1;
  engine::Text* scoreText = nullptr;
  engine::Text* topScoreText = nullptr;
  engine::Text* coinsText = nullptr;
  engine::Transform* adsOn = nullptr;
  engine::Transform* adsOff = nullptr;

  int score = 0;
  int coins = 0;
  int topScore = 0;

  void ScoreTextAnim();
  void CoinTextAnim();
  void BestScoreTextAnim();
  void Hide();
  // The next showing is of the same game again (after watching it): its event and its score's post
  // went out with the first.
  void ShownAgain() { again = true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool again = false;
};

}  // namespace Zellory
