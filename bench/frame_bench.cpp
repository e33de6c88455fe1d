/*
 * Times one engine frame on a ready-built scene and reports the allocations per frame beside the
 * time.
 */
#include <benchmark/benchmark.h>

#include "../tests/support/AllocationCounter.h"
#include "../tests/support/SampleScene.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

// One headless frame (update, routines, draw-list build) of a 300-object interface scene.
static void BM_HeadlessFrame300(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  SampleScene::Build(300);
  // Five untimed frames run first, so what the scene does only once at its start stays out of both
  // figures.
  for (int k = 0; k < 5; ++k) engine.Frame(1.f / 60.f, true);
  const std::size_t before = AllocationCounter::count();
  std::size_t frames = 0;
  for (auto _ : state) {
    engine.Frame(1.f / 60.f, true);
    ++frames;
  }
  state.counters["allocs/frame"] = double(AllocationCounter::count() - before) / double(frames);
}
BENCHMARK(BM_HeadlessFrame300)->Unit(benchmark::kMicrosecond);
