#include "app/App.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "app/GameCommands.h"
#include "app/GreedyBot.h"
#include "app/LineReader.h"
#include "app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/EventSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "online/HouseAdSettings.h"
#include "scene/GameScene.h"

namespace Zellory {

namespace {

// Headless runs play the same game for the same input: without adverts unless asked, and with the
// network's callbacks on the game thread unless a worker thread is asked for.
HouseAdSettings AdSettings(const Options& options) {
  HouseAdSettings settings;
  if (options.headless || !options.bot.empty()) {
    settings.fill.fill(AdFill::empty);
    settings.workerThread = false;
  }
  if (const auto error = settings.Apply(options.ads)) engine::Log::Error("--ads: " + *error);
  return settings;
}

}  // namespace

App::App(const Options& options, std::ostream& out) : options_(options), out_(out) {
  if (!options_.dataDir.empty()) engine::DataFolder::SetPath(options_.dataDir);
  engine::Preferences::Open(engine::DataFolder::Path() + "/preferences.sqlite");
  engine::Random::Seed(options_.seed ? *options_.seed
                                     : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (options_.screenWidth > 0) engine::Screen::Set(options_.screenWidth, options_.screenHeight, 160);
  engine_ = std::make_unique<engine::Engine>();
  driver_ = std::make_unique<ScriptDriver>(*engine_, out_);
  game_ = std::make_unique<GameSceneRefs>(GameScene::Build(AdSettings(options_)));
  GameCommands::Register(*driver_, *game_);
}

App::~App() {
  engine_.reset();
  engine::Preferences::Close();
}

void App::AttachScript(bool waitForLines) {
  if (options_.script.empty()) return;
  reader_ = std::make_unique<LineReader>(options_.script);
  driver_->SetSource(reader_.get(), waitForLines);
}

int App::RunHeadless() {
  engine::Device::SetOpener({});  // headless runs only record the links they would open
  AttachScript(true);
  engine::HeadlessBackend backend(*engine_);
  backend.SetFrameHook([this] { return driver_->BeforeFrame(); });
  backend.Run();
  if (!engine_->quitRequested()) engine_->AppQuit();
  return reader_ && reader_->failed() ? 1 : 0;
}

int App::RunBot() {
  engine::Device::SetOpener({});
  engine::Log::SetEcho(false);
  GreedyBot bot(*driver_, *game_, out_, options_.board, options_.games);
  engine::HeadlessBackend backend(*engine_);
  backend.drawing(false);
  backend.SetFrameHook([&bot] { return bot.BeforeFrame(); });
  backend.Run();
  bot.PrintSummary();
  std::size_t errors = 0;
  for (const auto& line : engine::Log::Recent(engine::Log::capacity))
    if (line.level == engine::LogLevel::Error) {
      ++errors;
      out_ << nlohmann::json{{"error", line.text}}.dump() << std::endl;
    }
  return errors == 0 ? 0 : 2;
}

void App::BeforeWindowFrame() {
  if (reader_) driver_->BeforeFrame();
}

}  // namespace Zellory
