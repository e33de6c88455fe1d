#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"
#include "scene/GameScene.h"

namespace Zellory {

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
  struct Move {
    int taps = 0;  // turns of the piece before the drag
    int i = 0, j = 0;
    int merges = 0;
    double score = -1;
  };
  struct GameResult {
    int score = 0, moves = 0, merges = 0, highest = 0, coins = 0;
    std::uint64_t frames = 0;
  };

  bool InputSettled() const;
  std::optional<Move> Choose() const;
  void Act();
  void Tap(engine::Vec2 canvas);
  bool TapObject(const std::string& name);
  void StartGame();
  void FinishGame();

  ScriptDriver& driver_;
  GameSceneRefs game_;
  std::ostream& out_;
  std::string board_;
  int games_;
  std::vector<GameResult> results_;
  GameResult current_;
  bool playing_ = false;
  int coinsAtStart_ = 0;
  std::uint64_t startFrame_ = 0;
  int pendingTaps_ = 0;
  std::optional<Move> planned_;
  static constexpr std::uint64_t stuckFrames = 36000;
  std::uint64_t lastProgressFrame_ = 0;
  std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

}  // namespace Zellory
