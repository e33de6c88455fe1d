#include <benchmark/benchmark.h>

#include <string>

#include "../tests/support/AllocationCounter.h"
#include "BenchGame.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/ShapeOutline.h"

namespace {

// What a window does each time it wakes on a still screen: one frame with the draw list built and
// fingerprinted (nothing is drawn, the picture did not change), and the question when to wake next.
void StillFrame(benchmark::State& state, bool board) {
  BenchGame game("zellory_bench", board);
  engine::Engine& engine = game.app().engine();
  const std::size_t before = AllocationCounter::count();
  std::size_t frames = 0;
  double wake = 0;
  for (auto _ : state) {
    engine.Frame(1.f / 60.f, true);
    wake = engine.SecondsToNextFrame();
    benchmark::DoNotOptimize(wake);
    ++frames;
  }
  state.counters["allocs/frame"] = double(AllocationCounter::count() - before) / double(frames);
  state.counters["redrawn"] = engine.pictureChanged() ? 1 : 0;
  state.counters["items"] = double(engine.drawList().size());
}

void BM_StillMainScreenFrame(benchmark::State& state) { StillFrame(state, false); }
void BM_StillBoardFrame(benchmark::State& state) { StillFrame(state, true); }
BENCHMARK(BM_StillMainScreenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StillBoardFrame)->Unit(benchmark::kMicrosecond);

// The fingerprint that decides whether a frame is drawn, over the board's draw list.
void BM_DrawListFingerprint(benchmark::State& state) {
  BenchGame game("zellory_bench", true);
  const engine::DrawList& list = game.app().engine().drawList();
  for (auto _ : state) benchmark::DoNotOptimize(list.Fingerprint());
  state.counters["items"] = double(list.size());
}
BENCHMARK(BM_DrawListFingerprint)->Unit(benchmark::kMicrosecond);

// The geometry of one shape as the renderer makes it: the outline and its two soft-edge loops.
void BM_ShapeOutline(benchmark::State& state) {
  const auto shape = engine::DrawShape(state.range(0));
  std::vector<engine::Vec2> outline, inner, outer;
  outline.reserve(512);
  inner.reserve(512);
  outer.reserve(512);
  for (auto _ : state) {
    engine::ShapeOutline::Build(shape, {60, 60}, 20, outline);
    engine::ShapeOutline::Offset(outline, -0.5f, inner);
    engine::ShapeOutline::Offset(outline, 0.5f, outer);
    benchmark::DoNotOptimize(outer.data());
  }
  state.counters["corners"] = double(outline.size());
}
BENCHMARK(BM_ShapeOutline)
    ->Arg(int(engine::DrawShape::Hexagon))
    ->Arg(int(engine::DrawShape::RoundedRect))
    ->Arg(int(engine::DrawShape::Circle))
    ->Unit(benchmark::kNanosecond);

}  // namespace
