#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/SaveProgressManager.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

using engine::Preferences;
using Zellory::GameConfig;
using Zellory::GameData;
using Zellory::SaveProgress;
using Zellory::SaveProgressManager;

namespace {

// A data folder with a preferences file and every board full, the largest save the game makes.
class FullSave {
 public:
  FullSave() {
    engine::Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "zellory-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    engine::DataFolder::SetPath(folder_);
    ok_ = !folder_.empty() && Preferences::Open(folder_ + "/preferences.sqlite");
    for (const std::string_view key : GameConfig::boardKeys) {
      SaveProgress& record = GameData::gameProperties[std::string(key)];
      for (int i = 0; i < GameConfig::maxWidth; ++i)
        for (int j = 0; j < GameConfig::maxHeight; ++j) record.cells.emplace_back(i, j, 1 + (i + j) % 7);
      record.nextCells = {3, 5};
      record.score = record.topScore = 1'234'567;
    }
  }
  ~FullSave() {
    GameData::gameProperties.clear();
    Preferences::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  FullSave(const FullSave&) = delete;
  FullSave& operator=(const FullSave&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string folder_;
  bool ok_ = false;
};

// Saves a settled move with one coin spent per iteration; `finish` is what the frame waits for then.
template <class Finish>
void SaveMoves(benchmark::State& state, Finish finish) {
  const FullSave save;
  if (!save.ok()) return state.SkipWithError("could not open a data folder");
  SaveProgressManager manager;
  int coins = 1000;
  for (auto _ : state) {
    Preferences::Hold();
    Preferences::SetInt("coins", --coins);
    manager.SaveSettled();
    finish(manager);
  }
  manager.Flush();
}

// What a settled move costs the frame thread: the boards encoded and handed to the writer thread,
// the held coins set apart; the preferences commit follows in a later frame's Poll.
void BM_SaveSettledMoveOnTheFrame(benchmark::State& state) {
  SaveMoves(state, [](SaveProgressManager& manager) { manager.Poll(); });
}
BENCHMARK(BM_SaveSettledMoveOnTheFrame)->Unit(benchmark::kMicrosecond);

// The same save until it is on the disk (replaced atomically and flushed) and the coins committed:
// what the writer thread spends, and what a save at quit or focus loss waits for.
void BM_SaveToDisk(benchmark::State& state) {
  SaveMoves(state, [](SaveProgressManager& manager) { manager.Flush(); });
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
