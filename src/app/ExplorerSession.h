#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"

namespace Zellory {

// One seeded random session of the whole game through the driver's input path: taps on whatever is
// interactable, drags of the piece, the back key, app events and relaunches, on boards that are
// often one piece from full. After every step it checks that the game can go on; the first broken
// rule ends the session. The same seed plays the same session.
class ExplorerSession {
 public:
  struct Outcome {
    std::uint64_t seed = 0;
    std::optional<std::string> failure;
    std::vector<std::string> steps;  // driver lines, one step per entry; "relaunch" restarts the app
  };

  ExplorerSession(std::uint64_t seed, int steps, std::filesystem::path dataDir);
  ~ExplorerSession();
  ExplorerSession(const ExplorerSession&) = delete;
  ExplorerSession& operator=(const ExplorerSession&) = delete;

  Outcome Run();

 private:
  // The player's progress as the saved files hold it: the boards' records, coins and booster stocks.
  nlohmann::json Progress() const;
  void Launch();
  void Relaunch();
  void WriteNearlyFullBoards();
  void Step();
  void Do(const std::vector<std::string>& lines);
  // A tap on a control; `race` prefers the ones a player reaches for as a board fills.
  std::string TapSomething(bool race);
  std::optional<std::string> PlacePiece();
  int WaysOn();
  // The first rule the game breaks after a step, if any.
  std::optional<std::string> Check();
  std::optional<std::string> CheckLog();
  // Coins and stocks change only after something the player did that can pay or reward.
  std::optional<std::string> CheckPurse(const nlohmann::json& state);
  void NoteCause(const std::string& line);
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::uint64_t seed_;
  int steps_;
  std::filesystem::path dataDir_;
  std::mt19937_64 random_;
  Options options_;
  std::ostringstream sink_;
  std::unique_ptr<App> app_;
  Outcome outcome_;
  int stuckSteps_ = 0;   // steps in a row with no control to tap and no piece to drag
  long fullSince_ = -1;  // the frame from which a full, uncovered board has waited in play
  std::string relaunchFault_;
  nlohmann::json purse_;    // coins and stocks at the last check
  nlohmann::json watched_;  // the progress as a replay began to play; null while none plays
  std::string cause_;       // the last step since the purse settled that may change it; empty: none
  int settledChecks_ = 0;   // checks in a row with nothing pending and the purse unchanged
};

}  // namespace Zellory
