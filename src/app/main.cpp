#include <chrono>
#include <future>
#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/BalanceHarness.h"
#include "app/CurlAnalyticsSender.h"
#include "app/Explorer.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "app/StopSignals.h"
#include "audio/SoundLibrary.h"
#include "platform/core/Log.h"
#include "platform/curl/CurlHttpClient.h"
#if ZELLORY_HAS_WINDOW
#include "platform/audio/AudioDevice.h"
#include "platform/window/OpenAlAudioDevice.h"
#include "platform/window/WindowBackend.h"
#endif

namespace {

std::unique_ptr<Zellory::App> MakeApp(const Zellory::Options& options) {
  return std::make_unique<Zellory::App>(
      options, std::cout, [] { return std::make_unique<engine::CurlHttpClient>(); },
      std::make_shared<Zellory::CurlAnalyticsSender>());
}

int RunWindow(const Zellory::Options& options) {
#if ZELLORY_HAS_WINDOW
  // The game is built on a worker while this thread opens the window, which mostly waits for the
  // graphics driver to load; the two share nothing until the window is handed the game's engine.
  auto building = std::async(std::launch::async, [&options] { return MakeApp(options); });
  engine::GlfwWindow::Options windowOptions;
  if (options.screenWidth > 0) {
    windowOptions.width = options.screenWidth;
    windowOptions.height = options.screenHeight;
  }
  auto opened = std::make_unique<engine::GlfwWindow>(windowOptions);
  const std::unique_ptr<Zellory::App> app = building.get();
  engine::WindowBackend window(app->engine(), std::move(opened));
  if (!window.isOpen()) {
    engine::Log::Error("No window could be opened; try --headless");
    return app->refused() ? Zellory::App::refusedExit : Zellory::App::ExitCode(1);
  }
  app->driver().Register("screenshot", "FILE", 1, 0, [&](const Zellory::ScriptDriver::Args& args) {
    app->driver().QueueAction([&window, path = args[0]] { window.Screenshot(path); });
    app->driver().QueueFrames(1);
  });
  app->AttachScript(false);
  window.SetFrameHook([&app] { return app->BeforeWindowFrame(); });
  // The sound output is opened and the sounds are made once the first frame is up, so they do not
  // hold back the window (no sound is ready before then anyway; the music waits for its clip).
  if (window.RunOneFrame()) {
    engine::AudioDevice::Use(engine::OpenAlAudioDevice::Open());
    Zellory::SoundLibrary::SynthesizeInBackground();
    window.Run();
  }
  engine::AudioDevice::Use(nullptr);
  return app->refused() ? Zellory::App::refusedExit : Zellory::App::ExitCode(0);
#else
  (void)options;
  engine::Log::Error("This build has no window back end; run with --headless");
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Large blocks (the sound synthesis's buffers, the driver's) go back to the system when freed; by
  // default the allocator raises this threshold after the first such free and keeps them afterwards.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  Zellory::Options options;
  if (auto exit = options.Parse(argc, argv)) return *exit;
  if (!options.simulate.empty())
    return Zellory::BalanceHarness::Run(
        options.board,
        options.seed.value_or(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())),
        std::size_t(options.games), std::cout, options.records);
  if (options.explore > 0)
    return Zellory::Explorer::Run(options.explore, options.seed.value_or(1), options.steps, std::cout);
  Zellory::StopSignals::Install();
  if (options.bot.empty() && !options.headless) {
    Zellory::SoundLibrary::DeferSynthesis();
    return RunWindow(options);
  }
  const std::unique_ptr<Zellory::App> app = MakeApp(options);
  return options.bot.empty() ? app->RunHeadless() : app->RunBot();
}
