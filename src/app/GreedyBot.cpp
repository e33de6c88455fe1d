/*
 * Plays games by feeding decisions to the driver as taps, drags and waiting frames. BeforeFrame
 * asks Act for a decision only while the driver is idle, so what one decision queued runs out
 * before the next is made. In a game, one placement spans several Act calls: Choose fixes the
 * plan, each needed turn is tapped in a call of its own, and a last call queues the drag. planned_
 * and pendingTaps_ carry the plan between those calls, while results_ both counts the finished
 * games and selects the next game's seed.
 */
#include "app/GreedyBot.h"

#include <algorithm>

#include "actions/QueueCellController.h"
#include "app/GameCommands.h"
#include "app/ScriptDriver.h"
#include "app/SimulatedGame.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/engine/Engine.h"
#include "screens/UIController.h"

namespace Zellory {

using engine::Vec2;
using engine::Vec3;

GreedyBot::GreedyBot(ScriptDriver& driver, const GameSceneRefs& game, std::ostream& out, std::string board, int games)
    : driver_(driver), game_(game), out_(out), board_(std::move(board)), games_(games) {}

// Act relies on this before it reads the piece: a true result also means nextCells() is not empty,
// so front() may be called on it.
bool GreedyBot::InputSettled() const {
  const GameController& b = game_.board;
  const QueueCellController& q = game_.queue;
  return !b.isCombiningCell() && !b.isSpawning() && !q.isRotating && !q.isMoving && !q.isBeginDrag &&
         !q.IsLandingResolving() && !b.nextCells().empty() && !b.isInHammerBonus();
}

void GreedyBot::Tap(Vec2 canvas) {
  driver_.Press(canvas);
  driver_.Release(canvas);
  driver_.QueueFrames(1);
}

// Taps the centre of the object's rectangle: a rectMin of (-50, -20) and a size of (100, 40) give
// the local point (0, 0), which then goes through world to canvas space. When the object is
// missing or inactive it queues nothing and returns false, so the caller must queue a frame to
// wait.
bool GreedyBot::TapObject(const std::string& name) {
  engine::SceneObject* o = engine::Scene::Current().Find(name);
  if (!o || !o->activeInHierarchy()) return false;
  const engine::Transform& t = o->transform();
  const Vec2 centre = t.WorldMatrix().Apply(t.rectMin() + t.size() * 0.5f);
  Tap(engine::Camera::WorldToCanvas({centre.x, centre.y, 0}));
  return true;
}

std::optional<GreedyPolicy::Move> GreedyBot::Choose() const {
  const GameController& b = game_.board;
  std::vector<int> piece;
  for (const HexagonController* hex : b.nextCells()) piece.push_back(hex->CellValue());
  // The turns the piece already has, from where its hexagons stand.
  int turned = 0;
  if (piece.size() > 1) {
    // With y up, a second hexagon straight to the right gives 0 turns, and one 60 degrees below
    // that gives 1.
    const Vec3 d = b.nextCells()[1]->transform().position() - b.nextCells()[0]->transform().position();
    turned = GreedyPolicy::Turns(d.x, d.y);
  }
  return GreedyPolicy::Choose(b.board().values(), b.board().rules(), piece, turned);
}

// The number is that of the coming game, 1 while results_ is empty. Calls repeated while a button
// is awaited give the same seed, since results_ has not grown.
void GreedyBot::SeedNextGame() const {
  engine::Random::Rules().Seed(SimulatedGame::RulesSeed(engine::Random::seed(), results_.size() + 1));
}

void GreedyBot::StartGame() {
  playing_ = true;
  lastProgressFrame_ = engine::GameTime::frameCount();
  current_ = {};
  // Coins carry over from game to game, so FinishGame reports the difference from this value.
  coinsAtStart_ = GameData::coins();
  startFrame_ = engine::GameTime::frameCount();
}

void GreedyBot::FinishGame() {
  // Cleared so that a game over state seen by several Act calls records the game once.
  playing_ = false;
  current_.score = GameData::Score();
  current_.coins = GameData::coins() - coinsAtStart_;
  current_.frames = engine::GameTime::frameCount() - startFrame_;
  results_.push_back(current_);
  out_ << BotReport::Line(results_.size(), board_, current_) << std::endl;
}

void GreedyBot::Act() {
  const State state = game_.manager.CurrentState();
  UIController& ui = game_.ui;
  switch (state) {
    // The seeding stands in the condition so that it runs before the tap that starts the game.
    case State::MAIN_MENU:
      // A first launch offers the privacy policy and the tutorial: agree, and skip the tutorial.
      if (TapObject("AgreeButton") || TapObject("SkipButton"))
        driver_.QueueFrames(30);
      else if (SeedNextGame(); !TapObject("ModeButton_" + board_))
        driver_.QueueFrames(1);
      return;
    case State::GAME_OVER:
      if (playing_) FinishGame();
      // Checked after FinishGame, so the last game is counted. Nothing is queued then, and the
      // next idle BeforeFrame returns false.
      if (int(results_.size()) >= games_) return;
      SeedNextGame();
      if (TapObject("RestartButton"))
        driver_.QueueFrames(60);  // the screen takes a moment to leave
      else
        driver_.QueueFrames(1);
      return;
    case State::IN_GAME:
      break;
    default:  // a menu or panel is open: close it
      driver_.QueueAction([this] { driver_.engine().KeyPressed(engine::Key::Cancel); });
      driver_.QueueFrames(2);
      return;
  }
  if (!playing_) StartGame();
  // These can be open while the state is still IN_GAME, where the default branch above does not
  // catch them.
  for (engine::SceneObject* popup : {ui.help, ui.hammerBonus, ui.undoBonus, ui.quitRequest})
    if (popup && popup->activeInHierarchy()) {
      driver_.QueueAction([this] { driver_.engine().KeyPressed(engine::Key::Cancel); });
      driver_.QueueFrames(30);
      return;
    }
  if (!InputSettled()) {
    driver_.QueueFrames(1);
    return;
  }
  const GameController& b = game_.board;
  for (int i = 0; i < b.width(); ++i)
    for (int j = 0; j < b.height(); ++j)
      if (const HexagonController* c = b.CellAt(i, j)) current_.highest = std::max(current_.highest, c->CellValue());
  // A plan is made once and kept through its taps. With 2 taps, two calls tap and the third
  // places; with none, this same call goes on to place.
  if (pendingTaps_ == 0 && !planned_) {
    // Only a landing is progress: a drag the board refuses leaves the same piece, and the same plan.
    if (b.nextCells().front() != lastPiece_) {
      lastPiece_ = b.nextCells().front();
      lastProgressFrame_ = engine::GameTime::frameCount();
    }
    planned_ = Choose();
    // No placement was found: try again next frame. lastProgressFrame_ stays as it is, so the
    // limit in BeforeFrame ends an endless wait.
    if (!planned_) {
      driver_.QueueFrames(1);
      return;
    }
    pendingTaps_ = planned_->taps;
  }
  if (pendingTaps_ > 0) {
    --pendingTaps_;
    const Vec3 first = b.nextCells().front()->transform().position();
    Tap(engine::Camera::WorldToCanvas(first));
    return;
  }
  ++current_.moves;
  // These are the merges the look-ahead foresaw, not a count taken from the board.
  current_.merges += planned_->merges;
  GameCommands::Place(driver_, game_, planned_->first.i, planned_->first.j);
  // The next call plans afresh, for a new piece or for the same one if the drag was refused.
  planned_.reset();
}

bool GreedyBot::BeforeFrame() {
  if (driver_.idle()) {
    if (int(results_.size()) >= games_) return false;
    // Ten minutes of game time without a move means the bot is stuck: say so rather than hang.
    if (engine::GameTime::frameCount() - lastProgressFrame_ > stuckFrames) {
      engine::Log::Error("The bot landed no piece for " + std::to_string(stuckFrames) + " frames; stopping");
      return false;
    }
    // Comes before the driver's own BeforeFrame, so what is queued here is there for this same
    // frame.
    Act();
  }
  driver_.BeforeFrame();
  return true;
}

void GreedyBot::PrintSummary() const {
  // Real time since the bot was constructed, not game time.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
  out_ << BotReport::Summary(board_, results_, seconds) << std::endl;
}

}  // namespace Zellory
