// The cost of drawing the game's frames with the OpenGL ES renderer (on Mesa's software renderer under
// Xvfb in CI): the main screen and a board, each drawn and finished once per iteration.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../BenchGame.h"
#include "app/App.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/DrawList.h"
#include "platform/window/GlfwWindow.h"

namespace {

void DrawGame(benchmark::State& state, bool board) {
  engine::GlfwWindow window(engine::GlfwWindow::Options{540, 960, "Draw bench"});
  if (!window.isOpen()) {
    state.SkipWithError("no OpenGL ES 2 window");
    return;
  }
  BenchGame game("zellory_draw", board);
  Zellory::App& app = game.app();
  engine::Screen::Set(540, 960, 96);
  engine::GlRenderer renderer;
  const engine::DrawList& list = app.engine().drawList();
  for (auto _ : state) {
    renderer.Draw(list);
    glFinish();
  }
  state.counters["drawCalls"] = renderer.drawCalls();
  state.counters["items"] = double(list.size());
}

void BM_DrawMainScreen(benchmark::State& state) { DrawGame(state, false); }
void BM_DrawBoard(benchmark::State& state) { DrawGame(state, true); }
BENCHMARK(BM_DrawMainScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBoard)->Unit(benchmark::kMillisecond);

}  // namespace
