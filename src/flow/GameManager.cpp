#include "flow/GameManager.h"

#include <stdexcept>
#include <string_view>

#include "actions/ResetCommand.h"
#include "audio/SoundManager.h"
#include "board/GameController.h"
#include "board/model/GameReplay.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/ProgressSignals.h"
#include "flow/ModeController.h"
#include "flow/VideoReward.h"
#include "online/CommonLib.h"
#include "platform/core/Log.h"
#include "platform/device/Random.h"

namespace Zellory {
namespace {

constexpr float loseDelay = 0.6f;

GameController& BoardController() {
  if (!GameController::instance) throw std::logic_error("No board controller in the scene");
  return *GameController::instance;
}

}  // namespace

void GameManager::Awake() {
  instance = this;
  BuildFlow();
  ProgressSignals::moveSettled.Add(this, &GameManager::SaveWhenSettled);
  ProgressSignals::boosterDone.Add(this, [this](BoosterItem, bool) { SaveWhenSettled(); });
  CommonLib::onVideoRewarded.Add(this, &GameManager::GrantVideoReward);
}

void GameManager::BuildFlow() {
  stateMachine.Configure(State::MAIN_MENU).onEnter.Add(this, &GameManager::OnEnter);
  stateMachine.Configure(State::PLAY).onEnter.Add(this, &GameManager::StartGame);
  stateMachine.Configure(State::GAME_OVER).onExit.Add(this, &GameManager::MusicPlay);
  // A game lost while a menu covered it ends when the menu closes, unless the board was left or
  // emptied meanwhile (home, a new game, a continue).
  stateMachine.SetStillWanted([](Trigger trigger) {
    return trigger != Trigger::Lose || (GameController::instance && GameController::instance->CheckIfGameOver());
  });
}

void GameManager::Start() {
  // Created before Decode, as its constructor clears the load notes that Decode then fills.
  saveManager = std::make_unique<SaveProgressManager>();
  saveManager->SaveTutorial(tutorial, GameConfig::tutorial());
  saveManager->Decode(GameConfig::path());
}

void GameManager::Update() {
  if (saveManager) saveManager->Poll();
  if (replay_) replay_->Update();
  if (linked_ && saveManager && CurrentState() == State::MAIN_MENU) {
    Watch(*linked_);
    linked_.reset();
  }
}

void GameManager::OnDestroy() {
  ProgressSignals::moveSettled.RemoveAll(this);
  ProgressSignals::boosterDone.RemoveAll(this);
  if (instance == this) instance = nullptr;
}

void GameManager::SetUpField(const FieldType& current, ActionButton thisAction) {
  // A board chosen while another is in play would have its saves go to the wrong record.
  if (!stateMachine.Accepts(Trigger::PlayButtonPressed)) {
    engine::Log::Info("A board is chosen from the main screen only");
    return;
  }
  currentField = current;
  key = std::string(EnumName(current.shape));
  if (thisAction == ActionButton::Reset) {
    GameData::ResetOnStart();
    BoardController().ResetCells();
  }
  Play();
}

void GameManager::Play() { stateMachine.SetTrigger(Trigger::PlayButtonPressed); }

void GameManager::StartGame() {
  stateMachine.SetTrigger(Trigger::InGame);
  if (GameData::gameProperties.contains(key)) {
    engine::Log::Info("InGameContinue: " + key);
    BoardController().InGameContinue(key);
  } else {
    // A board played for the first time has no best score yet, not the last board's.
    GameData::gameProperties.try_emplace(key);
    GameData::TopScore(0);
    BoardController().InNewGame();
    GameData::onTopScoresChanged.Raise();
  }
}

void GameManager::Tutorial() {
  engine::Log::Info("Tutorial: " + key);
  GameController& board = BoardController();
  board.InGameContinue(key);
  board.Tutorial(1, 1, 1, 4);
}

bool GameManager::Pause() { return stateMachine.SetTrigger(Trigger::PauseButtonPressed) == Verdict::Move; }

void GameManager::Resume() { stateMachine.SetTrigger(Trigger::Resume); }

void GameManager::GoHome() {
  CopyBoard();
  SaveGameProgress();
  GameController& board = BoardController();
  if (CurrentState() == State::GAME_OVER) {
    GameData::ResetOnStart();
    board.ResetCells();
  }
  board.Exit();
  stateMachine.SetTrigger(Trigger::GoHome);
}

void GameManager::GameOver() {
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->StopMusic();
  GameController& board = BoardController();
  board.SaveGameProgress(key);
  // A new best keeps its game, to be watched again from the main screen; one without a record leaves
  // none, since the game kept before is no longer the best.
  if (GameData::IsBestScore() != 0) {
    const GameRecord* record = board.record();
    const SeedTicket* ticket = board.ticket();
    SaveProgress& saved = GameData::gameProperties[key];
    saved.bestRecord = record ? record->Text() : std::string();
    saved.bestTicket = ticket ? ticket->Text() : std::string();
  }
  SaveWhenSettled();
  if (sound) sound->PlaySfx(gameOver, 1.f);
  Invoke(&GameManager::Lose, loseDelay);
}

void GameManager::Lose() { stateMachine.SetTrigger(Trigger::Lose); }

void GameManager::Restart() {
  GameData::ResetOnStart();
  BoardController().ResetCells();
  stateMachine.SetTrigger(Trigger::Restart);
}

void GameManager::Reset() {
  ResetCommand().Execute();
  GameData::ResetOnStart();
  stateMachine.SetTrigger(Trigger::Reset);
}

bool GameManager::Shop() { return stateMachine.SetTrigger(Trigger::Shop) == Verdict::Move; }

bool GameManager::Spin() { return stateMachine.SetTrigger(Trigger::spinPressed) == Verdict::Move; }

void GameManager::BackToMainMenu() { stateMachine.SetTrigger(Trigger::BackToMainMenu); }

void GameManager::HideShop() { stateMachine.SetTrigger(Trigger::BackToMainMenu); }

// Over a full board (the shop was opened from the game-over screen or in the moment before it)
// the game-over screen comes back.
void GameManager::HideShopInGame() {
  stateMachine.SetTrigger(Trigger::InGame);
  if (CurrentState() == State::IN_GAME && BoardController().CheckIfGameOver()) Lose();
}

void GameManager::SecondChance(std::optional<Spend> paid) {
  if (CurrentState() == State::GAME_OVER) stateMachine.SetTrigger(Trigger::InGame);
  BoardController().SecondChance();
  GameData::continueCounter(GameData::continueCounter() + 1);
  if (paid) carried.push_back(std::move(*paid));
  SaveWhenSettled();
}

void GameManager::GrantVideoReward() {
  CommonLib* services = CommonLib::_instance;
  const VideoReward reward = VideoRewardFor(CurrentState());
  switch (reward) {
    case VideoReward::coins:
      if (services) services->AddCoin(GameConfig::coinsWatchAdReward);
      break;
    case VideoReward::continueGame:
      SecondChance();
      break;
    case VideoReward::spin:
    case VideoReward::none:
      return;
  }
  if (const std::string_view event = VideoRewardEvent(reward); services && !event.empty()) services->SendEvent(event);
}

void GameManager::SaveWith(Spend spend) {
  carried.push_back(std::move(spend));
  SaveWhenSettled();
}

void GameManager::SaveGameProgress() {
  // Before the saved games are loaded there is nothing to write but an empty map over the player's file.
  if (!saveManager) {
    engine::Log::Warning("Progress not saved: saved games are not loaded yet");
    return;
  }
  CopyBoard();
  saveManager->Save(carried);
}

void GameManager::CopyBoard() {
  // In the main menu the board is torn down and in the tutorial it is not the player's game: a copy
  // would overwrite the record of the last board played.
  // Coins still counting up (the tutorial's merge earns some too) are the player's before any save.
  const State state = CurrentState();
  if (state != State::MAIN_MENU && state != State::TUTORIAL && !key.empty())
    BoardController().SaveGameProgress(key);
  else
    BoardController().FinishCountUps();
}

void GameManager::SaveWhenSettled() {
  if (saveRequested) return;
  saveRequested = true;
  Invoke(&GameManager::SaveSettled, 0);
}

void GameManager::SaveSettled() {
  saveRequested = false;
  // The tutorial's board and a game watched again are not the player's game.
  if (!saveManager || CurrentState() == State::TUTORIAL || CurrentState() == State::REPLAY) return;
  CopyBoard();
  saveManager->SaveSettled(carried);
}

bool GameManager::Watch(const GameRecord& record) {
  if (!stateMachine.Accepts(Trigger::Replay)) return false;
  GameReplay check(record);
  const FieldType* field = ModeController::Find(static_cast<Shape>(record.board));
  if (!check.Finish() || !field) {
    engine::Log::Warning("A game record that does not play is not watched (" +
                         (field ? check.error() : std::string("no such board")) + ")");
    return false;
  }
  replayFromGameOver_ = CurrentState() == State::GAME_OVER;
  beforeReplay_ = {GameData::Score(), GameData::TopScore(), GameData::MaxCellValue()};
  if (!replayFromGameOver_) {
    currentField = *field;
    key = std::string(EnumName(field->shape));
    countToSpawn = field->cellsToSpawn;
    const auto saved = GameData::gameProperties.find(key);
    GameData::TopScore(saved != GameData::gameProperties.end() ? saved->second.topScore : 0);
  }
  stateMachine.SetTrigger(Trigger::Replay);
  GameData::Score(0);
  replay_ = std::make_unique<ReplayPlayer>(BoardController(), record);
  return true;
}

void GameManager::CloseReplay() {
  if (!replay_) return;
  GameController& board = BoardController();
  // A restored game unlocks values from where the app's last game left them: the player's, not the replay's.
  GameData::MaxCellValue(beforeReplay_.unlocked);
  // Restored while the board still watches, so the full board tells no game over a second time.
  if (replayFromGameOver_) {
    board.InGameContinue(key);
  } else {
    board.Exit();
    GameData::TopScore(beforeReplay_.topScore);
    GameData::Score(beforeReplay_.score);
  }
  board.StopWatching();
  replay_.reset();
  stateMachine.SetTrigger(replayFromGameOver_ ? Trigger::Lose : Trigger::GoHome);
}

void GameManager::OnEnter() { engine::Log::Info(std::string(EnumName(CurrentState()))); }

void GameManager::MusicPlay() {
  SoundManager* sound = SoundManager::Instance();
  // An empty list must return here, as there would be no valid index to pick.
  if (!sound || sound->music.empty()) return;
  const int track = engine::Random::Range(0, static_cast<int>(sound->music.size()));
  SoundManager::PlayMusic(sound->music[static_cast<std::size_t>(track)], 1.f);
}

void GameManager::ButtonsSfx() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(buttonSfx, 1.f);
}

void GameManager::OnApplicationFocus(bool focused) {
  // Saves when focus is lost, since a mobile system may end an app in the background without
  // further notice.
  if (!focused) SaveGameProgress();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) SaveGameProgress();
}

void GameManager::OnApplicationQuit() {
  if (!saveManager) {
    SaveGameProgress();  // says that nothing can be saved yet
    return;
  }
  CopyBoard();
  if (saveManager->Save(carried)) engine::Log::Info("Progress saved to " + GameConfig::path());
}

}  // namespace Zellory
