#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/support/AllocationCounter.h"
#include "board/GameController.h"
#include "board/GenerateField.h"
#include "board/HexagonController.h"
#include "board/model/BoardRules.h"
#include "board/model/Grid.h"
#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "scene/BoardScene.h"

namespace {

using Zellory::GameController;
using Zellory::HexagonController;

// A full 9 x 12 board whose values follow a three-colouring of the hex grid (no two neighbours
// equal, so nothing merges), with the engine that runs it.
struct FullBoard {
  engine::Engine engine;
  GameController* game = nullptr;

  FullBoard() {
    engine::Log::SetEcho(false);
    engine::Preferences::Close();
    engine::Preferences::SetInt("ShowedHelp", 1);
    Zellory::GameData::onMaxValueChanged.Clear();
    engine::SceneObject& canvas = engine::Canvas::Create("Canvas", 0).gameObject();
    game = &Zellory::BoardScene::Build(canvas, Zellory::BoardSounds{}).controller;
    game->generator->currentField.field = std::string(9 * 13, '1');
    for (int i = 0; i < 9; ++i) game->generator->currentField.field[static_cast<std::size_t>(i * 13 + 12)] = '\n';
    Zellory::GameData::ResetOnStart();
    Restore({});
  }

  static int Colour(int i, int j) {
    const int q = i - (j + (j & 1)) / 2;
    return ((q - j) % 3 + 3) % 3;
  }

  // The coloured board with `changed` cells in place of the colouring (value 0 leaves a position free)
  // and a piece of one 1.
  void Restore(const std::vector<Zellory::CellProperties>& changed) {
    Zellory::SaveProgress& record = Zellory::GameData::gameProperties["Bench"];
    record = {};
    for (int i = 0; i < 9; ++i)
      for (int j = 0; j < 12; ++j) {
        int v = 5 + Colour(i, j);
        for (const Zellory::CellProperties& c : changed)
          if (c.i == i && c.j == j) v = c.value;
        if (v > 0) record.cells.emplace_back(i, j, v);
      }
    record.nextCells = {1};
    game->InGameContinue("Bench");
    engine.Frame(1.f / 60.f, true);
  }
};

// The merge test at one position of a full board that finds no group, by the board's rules.
void BM_MergeTestFullBoard(benchmark::State& state) {
  Zellory::Grid<int> values = Zellory::MakeGrid(9, 12, 0);
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 12; ++j) values[std::size_t(i)][std::size_t(j)] = 5 + FullBoard::Colour(i, j);
  for (auto _ : state) benchmark::DoNotOptimize(Zellory::BoardRules{}.Chain(values, {4, 6}));
}
BENCHMARK(BM_MergeTestFullBoard);

// The group search over a whole board of one value (108 cells).
void BM_GroupSearchWholeBoard(benchmark::State& state) {
  const Zellory::Grid<int> values = Zellory::MakeGrid(9, 12, 3);
  std::vector<Zellory::Coords> group;
  for (auto _ : state) {
    Zellory::BoardRules{}.IdenticCells(values, {4, 6}, group);
    benchmark::DoNotOptimize(group.data());
  }
}
BENCHMARK(BM_GroupSearchWholeBoard);

// One headless frame (with the draw list) while a chain of three merges runs on a full board.
void BM_FrameDuringMergeChain(benchmark::State& state) {
  FullBoard board;
  GameController& game = *board.game;
  std::size_t allocations = 0;
  std::size_t frames = 0;
  while (state.KeepRunningBatch(1)) {
    if (!game.isCombiningCell()) {
      state.PauseTiming();
      // A 1 landing on (4, 5) receives 1, then 2, then 3 from pairs of its neighbours.
      board.Restore({{5, 5, 1}, {3, 5, 1}, {4, 6, 2}, {4, 4, 2}, {3, 4, 3}, {3, 6, 3}, {4, 5, 0}});
      HexagonController* hex = game.nextCells().front();
      hex->matchButton = game.TileAt(4, 5);
      game.LandPiece({hex});
      game.StartRoutine(game.CombineSameCell());
      state.ResumeTiming();
    }
    const std::size_t before = AllocationCounter::count();
    board.engine.Frame(1.f / 60.f, true);
    allocations += AllocationCounter::count() - before;
    ++frames;
  }
  // Frames only: the board set up between chains allocates as a restore does.
  state.counters["allocs/frame"] = double(allocations) / double(frames);
}
BENCHMARK(BM_FrameDuringMergeChain)->Unit(benchmark::kMicrosecond);

}  // namespace
