// The cost of drawing the game's frames with the OpenGL ES renderer (on Mesa's software renderer under
// Xvfb in CI): the main screen and a board, each drawn and finished once per iteration.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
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
  engine::Log::SetEcho(false);
  Zellory::Options options;
  options.headless = true;
  options.seed = 7;
  options.screenWidth = 540;
  options.screenHeight = 960;
  options.dataDir = (std::filesystem::temp_directory_path() / ("zellory_draw_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(options.dataDir);
  std::ostringstream out;
  Zellory::App app(options, out);
  if (board) {
    for (const char* line : {"wait 1", "tap 210 1300", "wait 3", "key back", "wait 2"}) app.driver().RunLine(line);
    while (app.driver().BeforeFrame()) app.engine().Frame(1.f / 60.f, true);
  }
  for (int k = 0; k < 120; ++k) app.engine().Frame(1.f / 60.f, true);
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
