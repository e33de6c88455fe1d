#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/BotReport.h"
#include "app/GreedyPolicy.h"
#include "platform/core/Vec2.h"
#include "scene/GameScene.h"

namespace Zellory {

class HexagonController;
class ScriptDriver;

// Plays whole games through the real input path (taps to turn the piece, drags to place it) with a
// greedy rule: the placement that merges most, else the one that leaves most room (the first such
// placement in board order). Prints one JSON line per game and a summary.
class GreedyBot {
 public:
  GreedyBot(ScriptDriver& driver, const GameSceneRefs& game, std::ostream& out, std::string board, int games);

  // Called before each frame; false once every game has been played.
  bool BeforeFrame();
  void PrintSummary() const;

 private:
  bool InputSettled() const;
  std::optional<GreedyPolicy::Move> Choose() const;
  void Act();
  void Tap(engine::Vec2 canvas);
  bool TapObject(const std::string& name);
  // Seeds the rule stream for the next game, so each game plays as the balance harness plays it.
  void SeedNextGame() const;
  void StartGame();
  void FinishGame();

  ScriptDriver& driver_;
  GameSceneRefs game_;
  std::ostream& out_;
  std::string board_;
  int games_;
  std::vector<BotReport::Game> results_;
  BotReport::Game current_;
  bool playing_ = false;
  int coinsAtStart_ = 0;
  std::uint64_t startFrame_ = 0;
  int pendingTaps_ = 0;
  std::optional<GreedyPolicy::Move> planned_;
  static constexpr std::uint64_t stuckFrames = 36000;
  std::uint64_t lastProgressFrame_ = 0;
  const HexagonController* lastPiece_ = nullptr;
  std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

}  // namespace Zellory
