// The browser program: the same game as the desktop's, on the web back end.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/ScriptDriver.h"
#include "audio/SoundLibrary.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Camera.h"
#include "platform/core/GameTime.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/WebBackend.h"
#include "platform/window/OpenAlAudioDevice.h"
#include "scene/GameScene.h"
#include "share/ProductPages.h"

namespace {

// Saved games and preferences live here, in the browser's storage.
constexpr const char* dataFolder = "/zellory";

struct Program {
  bool testHook = false;
  bool audioOpened = false;
  std::string online;      // the leaderboard's address, from the page
  std::string replay;      // the record of a "#replay=" address
  std::ostringstream out;  // what driver commands print
  std::string answer;
  std::unique_ptr<Zellory::App> app;
  std::unique_ptr<engine::WebBackend> backend;
};

Program& program() {
  static Program p;
  return p;
}

// Prints the answer of a request once it has come, frames later.
void ReportWhenDone(Zellory::ScriptDriver& driver, std::shared_ptr<const engine::HttpResponse> response) {
  if (!response->done) {
    driver.QueueAction([&driver, response] { ReportWhenDone(driver, response); });
    return;
  }
  driver.Print({{"status", response->status},
                {"networkError", response->networkError},
                {"httpError", response->httpError},
                {"text", response->text}});
}

// The page's test hook: canvas units to screen pixels, so a test can aim real touches, and links
// opened as a link button of the game would.
void RegisterTestCommands(Zellory::ScriptDriver& driver) {
  driver.Register("open", "URL", 1, 0, [&driver](const Zellory::ScriptDriver::Args& a) {
    driver.Print({{"opened", engine::Device::OpenURL(a[0])}});
  });
  driver.Register("fetch", "URL", 1, 0, [&driver](const Zellory::ScriptDriver::Args& a) {
    ReportWhenDone(driver, engine::HttpClient::Current().Send({engine::HttpMethod::Get, a[0]}));
  });
  driver.Register("frame", "", 0, 0, [&driver](const Zellory::ScriptDriver::Args&) {
    driver.Print({{"frame", engine::GameTime::frameCount()}});
  });
  driver.Register("screen", "X Y", 2, 0, [&driver](const Zellory::ScriptDriver::Args& a) {
    const engine::Vec2 p =
        engine::Camera::CanvasToScreen({Zellory::ScriptDriver::Number(a[0]), Zellory::ScriptDriver::Number(a[1])});
    driver.Print({{"x", p.x}, {"y", p.y}});
  });
}

// The sound device, then the scene a part at a time. The device first, away from the scene's first
// frame: the browser starts sound only after a touch anyway, and no sound plays before that frame.
bool StartPart() {
  Program& p = program();
  if (!p.audioOpened) {
    engine::AudioDevice::Use(engine::OpenAlAudioDevice::Open());
    p.audioOpened = true;
    return true;
  }
  return p.app->BuildPart();
}

void Start() {
  Program& p = program();
  Zellory::Options options;
  options.dataDir = dataFolder;
  options.online = p.online;
  options.replay = p.replay;
  options.buildInParts = true;
  p.app = std::make_unique<Zellory::App>(options, p.out, [] { return std::make_unique<engine::FetchHttpClient>(); });
  p.backend = std::make_unique<engine::WebBackend>(p.app->engine());
  if (!p.backend->isOpen()) return;
  p.backend->StartInParts(&StartPart, &Zellory::GameScene::Splash);
  if (p.testHook) {
    RegisterTestCommands(p.app->driver());
    p.backend->SetFrameHook([&p] { return p.app->driver().BeforeFrame(); });
  }
  p.backend->Run();
}

}  // namespace

// Runs one driver command line and returns what it printed so far (one JSON value per line).
extern "C" EMSCRIPTEN_KEEPALIVE const char* zellory_command(const char* line) {
  Program& p = program();
  if (!p.testHook || !p.app || !p.app->built()) return "";
  p.app->driver().RunLine(line);
  if (p.backend) p.backend->Wake();
  p.answer = p.out.str();
  p.out.str({});
  return p.answer.c_str();
}

// Arguments from the page: --test-hook, --online URL, --online-token TOKEN (the app's token, as
// public in a page as in any copy of the app; it is read where the desktop reads it, the environment),
// --pages URL (the site's pages/ folder), --feedback ADDRESS (read as the desktop's setting is) and
// --replay TEXT (the record of a "#replay=" address, watched at the start).
int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    const std::string argument = argv[k];
    if (argument == "--test-hook") program().testHook = true;
    if (argument == "--online" && k + 1 < argc) program().online = argv[++k];
    if (argument == "--online-token" && k + 1 < argc) ::setenv("ZELLORY_ONLINE_TOKEN", argv[++k], 1);
    if (argument == "--pages" && k + 1 < argc) Zellory::ProductPages::Base(argv[++k]);
    if (argument == "--feedback" && k + 1 < argc) ::setenv("ZELLORY_FEEDBACK_ADDRESS", argv[++k], 1);
    if (argument == "--replay" && k + 1 < argc) program().replay = argv[++k];
  }
  engine::WebBackend::MountStorage(dataFolder);
  // No threads here: the back end makes the sounds between frames, not while the scene is built.
  Zellory::SoundLibrary::DeferSynthesis();
  Start();
  return 0;
}
