#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GreedyBot.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "data/GameData.h"
#include "hud/GameOverUI.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace Zellory {

// The whole game behind the scripted driver, as `zellory --headless --script` runs it.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dataDir = std::filesystem::temp_directory_path() / ("zellory_flow_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override {
    app.reset();
    std::filesystem::remove_all(dataDir);
  }
  Options DefaultOptions() const {
    Options options;
    options.headless = true;
    options.seed = 11;
    options.dataDir = dataDir.string();
    return options;
  }
  void Launch() { Launch(DefaultOptions()); }
  // `ads` sets the house advert network as `--ads` does.
  void Launch(const std::string& ads) {
    Options options = DefaultOptions();
    options.ads = ads;
    Launch(options);
  }
  void Launch(const Options& options, App::HttpFactory http = {}) {
    LaunchAsIs(options, std::move(http));
    // A first launch shows the privacy policy, then offers the tutorial: agree, and skip it.
    Run({"wait 0.5"});
    if (TapButton("AgreeButton")) TapButton("SkipButton");
  }
  void LaunchAsIs() { LaunchAsIs(DefaultOptions()); }
  void LaunchAsIs(const Options& options, App::HttpFactory http = {}) {
    app.reset();
    GameData::gameProperties.clear();
    GameOverUI::levelCount = 0;  // a launch is a new run
    app = std::make_unique<App>(options, out, std::move(http));
  }
  // Runs script lines with the frames they ask for; returns the JSON lines printed.
  std::vector<nlohmann::json> Run(const std::vector<std::string>& lines) {
    out.str("");
    for (const std::string& line : lines) {
      app->driver().RunLine(line);
      while (!app->driver().idle()) {
        app->driver().BeforeFrame();
        app->engine().Frame(engine::HeadlessBackend::frameSeconds, false);
      }
    }
    std::vector<nlohmann::json> printed;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) printed.push_back(nlohmann::json::parse(l));
    return printed;
  }
  nlohmann::json State() { return Run({"state"}).back(); }
  // Lets the greedy bot play on until the game is lost.
  void PlayUntilLost(const std::string& board) {
    std::ostringstream botOut;
    Zellory::GreedyBot bot(app->driver(), app->game(), botOut, board, 1);
    for (int frame = 0; frame < 2'000'000 && bot.BeforeFrame(); ++frame)
      app->engine().Frame(engine::HeadlessBackend::frameSeconds, false);
    Run({"wait 1"});
  }
  // Taps the active button whose path ends with `name`; false when there is none.
  bool TapButton(const std::string& name, const std::string& then = "wait 1") {
    const nlohmann::json tree = Run({"tree"}).back()["tree"];
    for (const auto& o : tree)
      if (o["path"].get<std::string>().ends_with("/" + name) && o.value("interactable", false)) {
        Run({"tap " + std::to_string(o["x"].get<double>()) + " " + std::to_string(o["y"].get<double>()), then});
        return true;
      }
    return false;
  }

  std::filesystem::path dataDir;
  std::ostringstream out;
  std::unique_ptr<Zellory::App> app;
};

}  // namespace Zellory
