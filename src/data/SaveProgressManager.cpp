#include "data/SaveProgressManager.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Zellory {

namespace {

using nlohmann::json;

// A whole JSON number or a text of decimal digits within 32 bits reads; fractions, exponents,
// larger numbers, booleans, null and containers do not.
std::optional<int> ReadInt(const json& value) {
  constexpr std::int64_t lowest = std::numeric_limits<int>::min();
  constexpr std::int64_t highest = std::numeric_limits<int>::max();
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const std::int64_t n = value.get<std::int64_t>();
    if (n >= lowest && n <= highest) return static_cast<int>(n);
    return std::nullopt;
  }
  if (value.is_number_unsigned()) {
    const std::uint64_t n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(highest)) return static_cast<int>(n);
    return std::nullopt;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, n);
    if (error == std::errc{} && stop == end) return n;
  }
  return std::nullopt;
}

void ReadInto(const json& value, int& field) {
  if (const std::optional<int> n = ReadInt(value)) field = *n;
}

json CellsJson(const std::vector<CellProperties>& cells) {
  json list = json::array();
  for (const CellProperties& cell : cells) list.push_back({{"i", cell.i}, {"j", cell.j}, {"v", cell.value}});
  return list;
}

json RecordJson(const SaveProgress& record) {
  return {{"score", record.score},         {"topScore", record.topScore}, {"undo", record.undoLevel},
          {"hummer", record.hummerLevel},  {"bin", record.binLevel},      {"cells", CellsJson(record.cells)},
          {"next", record.nextCells}};
}

}  // namespace

void SaveProgressManager::Save() {
  json data = json::object();
  for (const std::string_view key : GameConfig::boardKeys) {
    const auto found = GameData::gameProperties.find(std::string(key));
    if (found != GameData::gameProperties.end()) data[std::string(key)] = RecordJson(found->second);
  }
  Write(data);
}

void SaveProgressManager::Write(const json& data) {
  const std::string path = GameConfig::path();
  if (!damagedFile.empty() && damagedFile == path && engine::Files::Exists(path)) {
    const std::string backup = path + ".bak";
    if (!engine::Files::Copy(path, backup)) {
      engine::Log::Error("Saved games not written: could not keep the unread file " + path + " at " + backup);
      return;
    }
    engine::Log::Warning("The saved-game file did not load in full; its old content is kept at " + backup);
  }
  damagedFile.clear();
  if (!engine::Files::WriteText(path, data.dump())) {
    engine::Log::Error("Could not write saved games to " + path);
  }
}

void SaveProgressManager::Decode(const std::string& pathToDecode) {
  if (!engine::Files::Exists(pathToDecode)) return;
  damagedFile = pathToDecode;
  const std::optional<std::string> text = engine::Files::ReadText(pathToDecode);
  if (!text) {
    engine::Log::Error("Could not read saved games from " + pathToDecode);
    return;
  }
  const json document = json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    engine::Log::Error("Saved games in " + pathToDecode + " are not a JSON object; nothing loaded");
    return;
  }
  loadedInFull = true;
  for (const auto& [key, field] : document.items()) {
    if (!field.is_object()) {
      ShapeError("board \"" + key + "\" is not an object");
      continue;
    }
    SaveProgress& record = GameData::gameProperties[key] = SaveProgress{};
    ParseField(field, record);
  }
  if (loadedInFull) damagedFile.clear();
}

void SaveProgressManager::ParseField(const json& field, SaveProgress& thisGame) {
  for (const auto& [key, value] : field.items()) {
    if (key == "score") {
      ReadInto(value, thisGame.score);
    } else if (key == "topScore") {
      ReadInto(value, thisGame.topScore);
    } else if (key == "undo") {
      ReadInto(value, thisGame.undoLevel);
    } else if (key == "hummer") {
      ReadInto(value, thisGame.hummerLevel);
    } else if (key == "bin") {
      ReadInto(value, thisGame.binLevel);
    } else if (key == "cells") {
      thisGame.cells = ParseCell(value);
    } else if (key == "next") {
      thisGame.nextCells = ParseNextCells(value);
    }
  }
}

std::vector<CellProperties> SaveProgressManager::ParseCell(const json& cells) {
  std::vector<CellProperties> list;
  if (!cells.is_array()) {
    ShapeError("\"cells\" is not an array");
    return list;
  }
  for (const json& element : cells) {
    if (!element.is_object()) {
      ShapeError("a \"cells\" element is not an object");
      continue;
    }
    CellProperties cell(0, 0, 0);
    for (const auto& [key, value] : element.items()) {
      if (key == "i") {
        ReadInto(value, cell.i);
      } else if (key == "j") {
        ReadInto(value, cell.j);
      } else if (key == "v") {
        ReadInto(value, cell.value);
      }
    }
    list.push_back(cell);
  }
  return list;
}

std::vector<int> SaveProgressManager::ParseNextCells(const json& next) {
  std::vector<int> list;
  if (!next.is_array()) {
    ShapeError("\"next\" is not an array");
    return list;
  }
  for (const json& element : next) {
    if (const std::optional<int> n = ReadInt(element)) list.push_back(*n);
  }
  return list;
}

void SaveProgressManager::SaveTutorial(std::string_view tutorial, const std::string& path) {
  if (!engine::Files::WriteText(path, tutorial)) engine::Log::Error("Could not write the tutorial copy to " + path);
}

void SaveProgressManager::ShapeError(const std::string& what) {
  loadedInFull = false;
  engine::Log::Error("Saved games: " + what + "; that part is skipped");
}

}  // namespace Zellory
