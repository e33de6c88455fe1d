#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/FieldType.h"
#include "board/ReplayPlayer.h"
#include "data/GameManagerSignals.h"
#include "data/SaveProgressManager.h"
#include "data/Spend.h"
#include "flow/ActionButton.h"
#include "flow/FlowTable.h"
#include "flow/State.h"
#include "flow/StateMachine.h"
#include "flow/Trigger.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

namespace Zellory {

// Owns the game flow: every screen change is a trigger sent to the one state machine through these
// operations. It also picks the board to play, starts or restores its game, and saves progress when
// the app loses focus, is paused or quits.
class GameManager : public engine::Component {
 public:
  using Flow = StateMachine<State, Trigger>;
  using Signal = engine::CallbackList<void()>;

  static inline GameManager* instance = nullptr;

  std::optional<FieldType> currentField;  // the board in play; none until a board is chosen
  Flow stateMachine{State::MAIN_MENU, &FlowTable::Decide};
  std::unique_ptr<SaveProgressManager> saveManager;

  // Scene values.
  const engine::AudioClip* buttonSfx = nullptr;
  const engine::AudioClip* gameOver = nullptr;
  const engine::AudioClip* playButton = nullptr;
  engine::SceneObject* OnFieldHolders = nullptr;
  std::string tutorial;

  // The same lists as GameManagerSignals, under the names the game uses.
  static inline Signal& InTutorial = GameManagerSignals::InTutorial;
  static inline Signal& InContinueForAds = GameManagerSignals::InContinueForAds;
  static inline Signal& focusAtBonus = GameManagerSignals::focusAtBonus;

  std::string key;  // the board key of the board in play; empty until a board is chosen
  int countToSpawn = 0;

  State CurrentState() const { return stateMachine.CurrentState(); }

  void SetUpField(const FieldType& current, ActionButton thisAction);
  void Play();
  void StartGame();
  void Tutorial();
  bool Pause();
  void Resume();
  void GoHome();
  void GameOver();
  void Lose();
  void Restart();
  void Reset();
  // Pause, Shop and Spin are false when the state refuses them: the caller then takes no lock.
  bool Shop();
  bool Spin();
  void BackToMainMenu();
  void HideShop();
  void HideShopInGame();
  // `paid`: the coins of a continue bought, stored with the board it gives.
  void SecondChance(std::optional<Spend> paid = std::nullopt);
  // A watched video's reward by the state: coins in play and in the shop, a continue on the
  // game-over screen (the spin wheel grants its own).
  void GrantVideoReward();
  // A booster's work is on the board: saved once the frame's work is done, its spend with it.
  void SaveWith(Spend spend);
  void SaveGameProgress();
  // Watches `record` again on the board, from the game-over screen or the main screen; false, with
  // nothing changed, when the state refuses it or the record does not play to its end. Nothing of
  // the player's progress changes until the replay is closed.
  bool Watch(const GameRecord& record);
  // Back to the game-over screen the replay was opened from, with the lost game as saved, or home.
  void CloseReplay();
  // Watches `record` once the saved games are loaded and the main screen is up.
  void WatchAtStart(GameRecord record) { linked_ = std::move(record); }
  ReplayPlayer* replay() const { return replay_.get(); }
  bool replayFromGameOver() const { return replayFromGameOver_; }
  void OnEnter();
  void MusicPlay();
  void ButtonsSfx();

  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildFlow();
  void CopyBoard();
  // A settled change is saved once the frame's work is done (the next piece is dealt by then).
  void SaveWhenSettled();
  void SaveSettled();
  bool saveRequested = false;
  std::unique_ptr<ReplayPlayer> replay_;
  bool replayFromGameOver_ = false;
  std::optional<GameRecord> linked_;
  // The run's numbers a replay shows its own in place of, given back when it closes.
  struct RunNumbers {
    int score = 0;
    int topScore = 0;
    int unlocked = 0;
  } beforeReplay_;
  std::vector<Spend> carried;  // spends whose board the next save carries
};

}  // namespace Zellory
