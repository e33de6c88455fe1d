#pragma once
#include <string>

namespace Zellory {

class GameController;
class SaveProgress;

// Moves a game between the board and its saved record: the snapshot, the restore, the teardown.
class BoardRecord {
 public:
  explicit BoardRecord(GameController& owner) : game(owner) {}

  void SaveGameProgress(const std::string& key);
  void InGameContinue(const std::string& key);
  void Exit();

 private:
  // Places the saved cells that are sound; the others are skipped with a log line.
  void RestoreCells(const SaveProgress& record);

  GameController& game;
};

}  // namespace Zellory
