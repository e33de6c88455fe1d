// The saved-game loader on any bytes: it never crashes, and what it keeps is saved and read back
// exactly, cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "data/SaveProgressManager.h"
#include "data/SavedFileCheck.h"
#include "platform/core/Log.h"

namespace {

using Zellory::GameData;
using Zellory::SaveProgress;

bool Same(const SaveProgress& a, const SaveProgress& b) {
  return a.cells == b.cells && a.nextCells == b.nextCells && a.score == b.score && a.topScore == b.topScore &&
         a.undoLevel == b.undoLevel && a.hummerLevel == b.hummerLevel && a.binLevel == b.binLevel &&
         a.record == b.record;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = "jsonData.txt";
  engine::Log::Clear();
  GameData::gameProperties.clear();
  Zellory::SaveProgressManager loader;
  loader.DecodeText(std::string_view(reinterpret_cast<const char*>(data), size), path);
  const auto loaded = GameData::gameProperties;
  const std::string saved = loader.Document().dump();

  GameData::gameProperties.clear();
  Zellory::SaveProgressManager again;
  again.DecodeText(saved, path);
  // Our own file loads cleanly, but for a board with cells and no queued piece, which restores as a
  // new game and so is always kept aside.
  bool cellsWithoutPiece = false;
  for (const auto& [key, record] : loaded) cellsWithoutPiece |= !record.cells.empty() && record.nextCells.empty();
  if (Zellory::SavedFileCheck::NeedsBackup(path) != cellsWithoutPiece) std::abort();
  if (GameData::gameProperties.size() != loaded.size()) std::abort();
  for (const auto& [key, record] : loaded)
    if (!GameData::gameProperties.contains(key) || !Same(GameData::gameProperties.at(key), record)) std::abort();
  if (again.Document().dump() != saved) std::abort();
  return 0;
}
