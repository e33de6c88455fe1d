#pragma once
#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/CellProperties.h"
#include "data/SaveProgress.h"

namespace Zellory {

// Writes the per-board records of GameData to the saved-game file and reads them back. The loader
// refuses to guess: whatever it cannot read as written by the game is dropped, logged and noted
// (SavedFileCheck), and such a file is copied to "<file>.bak" (older copies "<file>.bak.1" ...) before
// it is first written over. Boards of names the game does not know are not loaded but written back as
// they were read.
class SaveProgressManager {
 public:
  static constexpr std::size_t maxFileSize = 4 << 20;  // far above 11 full boards
  static constexpr int backupsKept = 5;

  SaveProgressManager();

  void Save();
  void Write(const nlohmann::json& data);
  void Decode(const std::string& pathToDecode);
  void ParseField(const nlohmann::json& field, SaveProgress& thisGame);
  std::vector<CellProperties> ParseCell(const nlohmann::json& cells);
  std::vector<int> ParseNextCells(const nlohmann::json& next);
  void SaveTutorial(std::string_view tutorial, const std::string& path);

 private:
  std::string board;  // the board being read, for the log
  std::map<std::string, nlohmann::json> otherBoards;
};

}  // namespace Zellory
