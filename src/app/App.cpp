/*
 * Brings up the data folder, its lock, the engine and the preferences, then builds the scene and
 * connects it to online services and script commands. The scene is built either inside the
 * constructor or by repeated BuildPart calls from outside. When another game holds the lock,
 * construction stops early with no preferences or scene, which is why the run methods test
 * refused() first. The run methods then drive a back end through a frame hook, with quitSaved_
 * shared between the signal path and the normal end so that a headless run saves once.
 */
#include "app/App.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameCommands.h"
#include "app/GreedyBot.h"
#include "app/LineReader.h"
#include "app/NoticeScreen.h"
#include "app/ScriptDriver.h"
#include "app/StopSignals.h"
#include "data/Config.h"
#include "flow/GameManager.h"
#include "online/AnalyticsController.h"
#include "online/CommonLib.h"
#include "online/HouseAdSettings.h"
#include "online/OnlineSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Preferences.h"
#include "scene/GameScene.h"
#include "screens/GameLanguage.h"
#include "screens/UIController.h"
#include "share/ProductPages.h"
#include "share/ReplayLink.h"

namespace Zellory {

namespace {

// Headless runs play the same game for the same input: without adverts unless asked, and with the
// network's callbacks on the game thread unless a worker thread is asked for.
HouseAdSettings AdSettings(const Options& options) {
  // The quiet defaults are set first and the ads option is applied over them, so an explicit
  // request wins. An error in the option is logged and the run goes on.
  HouseAdSettings settings;
  if (options.headless || !options.bot.empty()) {
    settings.fill.fill(AdFill::empty);
    settings.workerThread = false;
  }
  if (const auto error = settings.Apply(options.ads)) engine::Log::Error("--ads: " + *error);
  return settings;
}

}  // namespace

App::App(const Options& options, std::ostream& out, HttpFactory makeHttp, std::shared_ptr<AnalyticsSender> analytics)
    : options_(options), out_(out) {
  // Headless runs and bots only record the links and files they would open: under a display an
  // explorer's share would start a browser for every picture.
  if (options_.headless || !options_.bot.empty()) engine::Device::SetOpener({});
  // The path must be set before it is read below, since the lock, the preferences and the clean-up
  // of temporaries all use that folder.
  if (!options_.dataDir.empty()) engine::DataFolder::SetPath(options_.dataDir);
  const std::string& folder = engine::DataFolder::Path();
  if (options_.screenWidth > 0) engine::Screen::Set(options_.screenWidth, options_.screenHeight, 160);
  lock_ = std::make_unique<engine::FolderLock>(folder);
  // Created even if the start is about to be refused: the refusal notice needs the engine to ask
  // for the quit.
  engine_ = std::make_unique<engine::Engine>();
  driver_ = std::make_unique<ScriptDriver>(*engine_, out_);
  // Returns before anything in the folder is cleaned or opened, so the files of the game already
  // running are left alone.
  if (lock_->outcome() == engine::FolderLock::Outcome::HeldElsewhere) {
    refused_ = true;
    ShowRefusal();
    return;
  }
  if (lock_->outcome() == engine::FolderLock::Outcome::Unavailable)
    engine::Log::Warning("Could not lock the data folder " + folder + " (" + lock_->reason() +
                         "); another game on it would not be noticed");
  // Only this game writes here now: temporary files are what killed writes left.
  engine::Files::RemoveTemporaries(folder);
  engine::Preferences::Open(folder + "/preferences.sqlite");
  // A given seed makes the random sequence repeatable; otherwise the clock's tick count varies it
  // from run to run.
  engine::Random::Seed(options_.seed ? *options_.seed
                                     : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  building_ = std::make_unique<GameScene>(AdSettings(options_));
  makeHttp_ = std::move(makeHttp);
  analytics_ = std::move(analytics);
  if (!options_.buildInParts)
    while (BuildPart()) {
    }
}

// The call that finds no parts left does the hand-over and returns false. By then building_ is
// empty, so further calls return false at once and nothing is connected twice.
bool App::BuildPart() {
  if (!building_) return false;
  if (building_->BuildPart()) return true;
  // The references are copied out before the builder is destroyed. This also has to precede
  // ConnectServices, which writes links into game_->ui.
  game_ = std::make_unique<GameSceneRefs>(*building_->refs());
  building_.reset();
  ConnectServices(makeHttp_, std::move(analytics_));
  makeHttp_ = {};
  GameCommands::Register(*driver_, *game_);
  if (!options_.replay.empty())
    if (std::optional<GameRecord> record = ReplayLink::Read(options_.replay))
      game_->manager.WatchAtStart(std::move(*record));
  if (options_.bot.empty() && engine::Preferences::ReadOnly()) ShowReadOnly();
  return false;
}

void App::ConnectServices(const HttpFactory& makeHttp, std::shared_ptr<AnalyticsSender> analytics) {
  const OnlineSettings settings = OnlineSettings::Load(options_.online);
  if (CommonLib::_instance) CommonLib::_instance->settings = settings;
  ConnectPages(settings);
  // Needs both a configured service and a factory from the back end; with either missing, no
  // client is installed here.
  if (settings.Configured() && makeHttp) {
    engine::HttpClient::Use(makeHttp());
    engine::Log::Info("Leaderboard at " + settings.baseAddress);
  }
  if (AnalyticsController* events = AnalyticsController::instance; events && !settings.analyticsAddress.empty()) {
    events->address = settings.analyticsAddress;
    events->sender = std::move(analytics);
    engine::Log::Info("Analytics to " + settings.analyticsAddress);
  }
}

void App::ConnectPages(const OnlineSettings& settings) {
  // A base address set earlier is kept. Only the desktop fallback needs its folder opened up to
  // the device's file opener.
  if (ProductPages::Base().empty()) {
    ProductPages::Base(ProductPages::DesktopBase());
    engine::Device::AllowFilesUnder(ProductPages::DesktopFolder());
  }
  game_->ui.policyLink = ProductPages::Link(ProductPages::policy);
  game_->ui.aboutLink = ProductPages::Link(ProductPages::about);
  Config::websiteLink = ProductPages::Link(ProductPages::moreGames);
  Config::emailAdress = settings.feedbackAddress;
}

void App::ShowRefusal() {
  const std::string message = "Zellory is already running with the data folder " + engine::DataFolder::Path() +
                              "; this one does not start. Close the other one first.";
  // Also written to the error stream, so a run without a window still tells why it did not start.
  std::cerr << message << std::endl;
  // The scene is not built, so the notice brings the texts itself.
  GameLanguage::Launch(GameLanguage::Folder());
  NoticeScreen::Show("notice.running", [this] { engine_->RequestQuit(); });
}

void App::ShowReadOnly() {
  engine::Log::Error("Progress cannot be saved: the data folder " + engine::DataFolder::Path() + " is read-only");
  NoticeScreen::Show("notice.readOnly");
}

bool App::StopOnSignal() {
  if (StopSignals::received() == 0) return false;
  engine::Log::Info("Stopping on signal " + std::to_string(StopSignals::received()));
  // The frame hook can come here again before the loop ends. The save and the quit request happen
  // on the first call, while later calls still return true.
  if (!quitSaved_) {
    quitSaved_ = true;
    engine_->AppQuit();
    engine_->RequestQuit();
  }
  return true;
}

// Follows the shell convention: SIGINT, number 2, gives 130 and SIGTERM, number 15, gives 143,
// whatever code the run itself would have returned.
int App::ExitCode(int code) { return StopSignals::received() != 0 ? 128 + StopSignals::received() : code; }

// The preferences close after the engine is gone, so teardown can still use them. The folder lock
// is a member and is released after this body, which keeps other games out until the store is
// closed.
App::~App() {
  building_.reset();  // a build left open closes on the scene, before the scene goes
  engine::HttpClient::Use(nullptr);
  engine_.reset();
  engine::Preferences::Close();
}

void App::AttachScript(bool waitForLines) {
  // Without a script reader_ stays null, which the exit code and BeforeWindowFrame both take as
  // nothing to run.
  if (options_.script.empty()) return;
  reader_ = std::make_unique<LineReader>(options_.script);
  driver_->SetSource(reader_.get(), waitForLines);
}

int App::RunHeadless() {
  if (refused()) return refusedExit;
  AttachScript(true);
  engine::HeadlessBackend backend(*engine_);
  // The signal is tested first, so no script step runs once a stop has been asked for.
  backend.SetFrameHook([this] { return !StopOnSignal() && driver_->BeforeFrame(); });
  backend.Run();
  // The Quit button only asks the loop to stop: the quit-time save comes here, as for `app quit`.
  if (!quitSaved_) engine_->AppQuit();
  return ExitCode(reader_ && reader_->failed() ? 1 : 0);
}

int App::RunBot() {
  if (refused()) return refusedExit;
  engine::Log::SetEcho(false);
  GreedyBot bot(*driver_, *game_, out_, options_.board, options_.games);
  engine::HeadlessBackend backend(*engine_);
  backend.drawing(false);
  backend.SetFrameHook([this, &bot] { return !StopOnSignal() && bot.BeforeFrame(); });
  backend.Run();
  bot.PrintSummary();
  // Each error still held in the log is also passed to the driver as a failure. Any error makes
  // the exit code 2, different from the 1 of a failed script, unless a signal sets the code.
  std::size_t errors = 0;
  for (const auto& line : engine::Log::Recent(engine::Log::capacity))
    if (line.level == engine::LogLevel::Error) {
      ++errors;
      driver_->Fail(line.text);
    }
  return ExitCode(errors == 0 ? 0 : 2);
}

bool App::BeforeWindowFrame() {
  // The window's loop stops after this frame and saves as it does when the window is closed.
  if (StopSignals::received() != 0) engine_->RequestQuit();
  // The reader is tested first, so without a script the driver is not called.
  return reader_ && driver_->BeforeFrame();
}

}  // namespace Zellory
