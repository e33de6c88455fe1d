#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/CellProperties.h"
#include "data/SaveProgress.h"

namespace Zellory {

// Writes the per-board records of GameData to the saved-game file and reads them back.
// A file that did not load in full is copied to "<file>.bak" before it is first written over,
// so a damaged or unexpected file never costs the player a saved game.
class SaveProgressManager {
 public:
  void Save();
  void Write(const nlohmann::json& data);
  void Decode(const std::string& pathToDecode);
  void ParseField(const nlohmann::json& field, SaveProgress& thisGame);
  std::vector<CellProperties> ParseCell(const nlohmann::json& cells);
  std::vector<int> ParseNextCells(const nlohmann::json& next);
  void SaveTutorial(std::string_view tutorial, const std::string& path);

 private:
  void ShapeError(const std::string& what);

  std::string damagedFile;  // the file read by the last Decode, when it did not load in full
  bool loadedInFull = true;
};

}  // namespace Zellory
