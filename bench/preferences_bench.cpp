/*
 * Measures one integer write and one integer read on the preferences store while a file is open
 * behind it. Each benchmark opens its own temporary store, skips with an error if that failed,
 * writes the key once and only then reads the allocation counter, so set-up stays out of the
 * per-operation figure. The store is reached through static calls; the FileStore object only opens
 * and closes it.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../tests/support/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

using engine::Preferences;

namespace {

// A file-backed store in a fresh temporary folder, as the game has it after start-up.
class FileStore {
 public:
  FileStore() {
    engine::Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "zellory-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the path is kept only on success; otherwise folder_
    // stays empty and ok_ false.
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    ok_ = !folder_.empty() && Preferences::Open(folder_ + "/prefs.db");
  }
  ~FileStore() {
    Preferences::Close();
    // With an error_code a failed removal cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string folder_;
  bool ok_ = false;
};

void BM_PreferencesSetInt(benchmark::State& state) {
  const FileStore store;
  if (!store.ok()) return state.SkipWithError("could not open a preferences file");
  int coins = 0;
  Preferences::SetInt("coins", coins);
  const std::size_t before = AllocationCounter::count();
  for (auto _ : state) Preferences::SetInt("coins", ++coins);
  state.counters["allocs/op"] =
      benchmark::Counter(double(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PreferencesSetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferencesGetInt(benchmark::State& state) {
  const FileStore store;
  if (!store.ok()) return state.SkipWithError("could not open a preferences file");
  Preferences::SetInt("coins", 250);
  const std::size_t before = AllocationCounter::count();
  for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt("coins"));
  state.counters["allocs/op"] =
      benchmark::Counter(double(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PreferencesGetInt);

}  // namespace
