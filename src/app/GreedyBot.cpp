#include "app/GreedyBot.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <nlohmann/json.hpp>

#include "actions/QueueCellController.h"
#include "app/GameCommands.h"
#include "app/MoveSimulator.h"
#include "app/ScriptDriver.h"
#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/HexNeighbours.h"
#include "board/HexagonController.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "screens/UIController.h"

namespace Zellory {

using engine::Vec2;
using engine::Vec3;

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * 3.14159265f / 180.f;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

double Percentile(std::vector<int> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = p * double(v.size() - 1);
  const std::size_t lo = std::size_t(std::floor(at)), hi = std::size_t(std::ceil(at));
  return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

}  // namespace

GreedyBot::GreedyBot(ScriptDriver& driver, const GameSceneRefs& game, std::ostream& out, std::string board, int games)
    : driver_(driver), game_(game), out_(out), board_(std::move(board)), games_(games) {}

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

bool GreedyBot::TapObject(const std::string& name) {
  engine::SceneObject* o = engine::Scene::Current().Find(name);
  if (!o || !o->activeInHierarchy()) return false;
  const engine::Transform& t = o->transform();
  const Vec2 centre = t.WorldMatrix().Apply(t.rectMin() + t.size() * 0.5f);
  Tap(engine::Camera::WorldToCanvas({centre.x, centre.y, 0}));
  return true;
}

std::optional<GreedyBot::Move> GreedyBot::Choose() const {
  const GameController& b = game_.board;
  const MoveSimulator now(b.Values(), b.rules());
  const auto& piece = b.nextCells();
  // Where the second hexagon sits relative to the first, in board units, after each number of taps.
  Vec2 step{};
  if (piece.size() > 1) {
    const Vec3 d = piece[1]->transform().position() - piece[0]->transform().position();
    step = Vec2{d.x, d.y} * (1.f / std::max(1e-6f, Vec2{d.x, d.y}.Magnitude()));
  }
  const int turns = piece.size() > 1 ? 6 : 1;
  std::optional<Move> best;
  for (int taps = 0; taps < turns; ++taps) {
    const Vec2 dir = Rotate(step, -60.f * float(taps));
    for (int i = 0; i < b.width(); ++i)
      for (int j = 0; j < b.height(); ++j) {
        if (!now.free(i, j)) continue;
        std::vector<std::pair<Coords, int>> hexes{{{i, j}, piece[0]->CellValue()}};
        if (piece.size() > 1) {
          // The neighbour of (i, j) in the direction of the second hexagon.
          const ButtonController* from = b.TileAt(i, j);
          std::optional<Coords> second;
          float bestDot = 0.9f;
          for (Coords n : HexNeighbours::Of(i, j)) {
            const ButtonController* to = b.TileAt(n.i, n.j);
            if (!to || !now.free(n.i, n.j)) continue;
            const Vec3 d = to->transform().position() - from->transform().position();
            const Vec2 u = Vec2{d.x, d.y} * (1.f / std::max(1e-6f, Vec2{d.x, d.y}.Magnitude()));
            const float dot = u.x * dir.x + u.y * dir.y;
            if (dot > bestDot) {
              bestDot = dot;
              second = n;
            }
          }
          if (!second) continue;
          hexes.push_back({*second, piece[1]->CellValue()});
          if (hexes[1].second < hexes[0].second) std::swap(hexes[0], hexes[1]);
        }
        MoveSimulator after = now;
        const int merges = after.Land(hexes);
        const double score = merges * 1000.0 + after.freeCount();
        if (!best || score > best->score) best = Move{taps, i, j, merges, score};
      }
  }
  return best;
}

void GreedyBot::StartGame() {
  playing_ = true;
  lastProgressFrame_ = engine::GameTime::frameCount();
  current_ = {};
  coinsAtStart_ = GameData::coins();
  startFrame_ = engine::GameTime::frameCount();
}

void GreedyBot::FinishGame() {
  playing_ = false;
  current_.score = GameData::Score();
  current_.coins = GameData::coins() - coinsAtStart_;
  current_.frames = engine::GameTime::frameCount() - startFrame_;
  results_.push_back(current_);
  out_ << nlohmann::json{{"game", results_.size()},     {"board", board_},          {"score", current_.score},
                         {"moves", current_.moves},      {"merges", current_.merges}, {"highest", 1 << current_.highest},
                         {"coinsEarned", current_.coins}, {"frames", current_.frames}}
              .dump()
       << std::endl;
}

void GreedyBot::Act() {
  const State state = game_.manager.CurrentState();
  UIController& ui = game_.ui;
  switch (state) {
    case State::MAIN_MENU:
      if (!TapObject("ModeButton_" + board_)) driver_.QueueFrames(1);
      return;
    case State::GAME_OVER:
      if (playing_) FinishGame();
      if (int(results_.size()) >= games_) return;
      if (TapObject("RestartButton")) driver_.QueueFrames(60);  // the screen takes a moment to leave
      else driver_.QueueFrames(1);
      return;
    case State::IN_GAME:
      break;
    default:  // a menu or panel is open: close it
      driver_.QueueAction([this] { driver_.engine().KeyPressed(engine::Key::Cancel); });
      driver_.QueueFrames(2);
      return;
  }
  if (!playing_) StartGame();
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
  if (pendingTaps_ == 0 && !planned_) {
    planned_ = Choose();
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
  lastProgressFrame_ = engine::GameTime::frameCount();
  current_.merges += planned_->merges;
  GameCommands::Place(driver_, game_, planned_->i, planned_->j);
  planned_.reset();
}

bool GreedyBot::BeforeFrame() {
  if (driver_.idle()) {
    if (int(results_.size()) >= games_) return false;
    // Ten minutes of game time without a move means the bot is stuck: say so rather than hang.
    if (engine::GameTime::frameCount() - lastProgressFrame_ > stuckFrames) {
      engine::Log::Error("The bot made no move for " + std::to_string(stuckFrames) + " frames; stopping");
      return false;
    }
    Act();
  }
  driver_.BeforeFrame();
  return true;
}

void GreedyBot::PrintSummary() const {
  std::vector<int> scores;
  for (const GameResult& r : results_) scores.push_back(r.score);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
  const double mean = scores.empty() ? 0 : std::accumulate(scores.begin(), scores.end(), 0.0) / double(scores.size());
  out_ << nlohmann::json{{"summary",
                          {{"board", board_},
                           {"games", scores.size()},
                           {"meanScore", mean},
                           {"medianScore", Percentile(scores, 0.5)},
                           {"p90Score", Percentile(scores, 0.9)},
                           {"gamesPerSecond", seconds > 0 ? double(scores.size()) / seconds : 0}}}}
              .dump()
       << std::endl;
}

}  // namespace Zellory
