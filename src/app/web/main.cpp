// The browser program: the same game as the desktop's, on the web back end.
#include <emscripten/emscripten.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/ScriptDriver.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Camera.h"
#include "platform/device/Device.h"
#include "platform/web/WebBackend.h"
#if ZELLORY_WEB_HTTP
#include "platform/net/HttpClient.h"
#include "platform/web/FetchHttpClient.h"
#endif
#include "platform/window/OpenAlAudioDevice.h"

namespace {

// Saved games and preferences live here, in the browser's storage.
constexpr const char* dataFolder = "/zellory";

struct Program {
  bool testHook = false;
  std::ostringstream out;  // what driver commands print
  std::string answer;
  std::unique_ptr<Zellory::App> app;
  std::unique_ptr<engine::WebBackend> backend;
};

Program& program() {
  static Program p;
  return p;
}

// The page's test hook: canvas units to screen pixels, so a test can aim real touches, and links
// opened as a link button of the game would.
void RegisterTestCommands(Zellory::ScriptDriver& driver) {
  driver.Register("open", "URL", 1, 0, [&driver](const Zellory::ScriptDriver::Args& a) {
    driver.Print({{"opened", engine::Device::OpenURL(a[0])}});
  });
#if ZELLORY_WEB_HTTP
  // Prints the answer of a GET once it has come, frames later.
  driver.Register("fetch", "URL", 1, 0, [&driver](const Zellory::ScriptDriver::Args& a) {
    auto response = engine::HttpClient::Current().Send({engine::HttpMethod::Get, a[0]});
    auto report = std::make_shared<std::function<void()>>();
    *report = [&driver, response, report] {
      if (!response->done) return driver.QueueAction(*report);
      driver.Print({{"status", response->status},
                    {"networkError", response->networkError},
                    {"httpError", response->httpError},
                    {"text", response->text}});
    };
    driver.QueueAction(*report);
  });
#endif
  driver.Register("screen", "X Y", 2, 0, [&driver](const Zellory::ScriptDriver::Args& a) {
    const engine::Vec2 p =
        engine::Camera::CanvasToScreen({Zellory::ScriptDriver::Number(a[0]), Zellory::ScriptDriver::Number(a[1])});
    driver.Print({{"x", p.x}, {"y", p.y}});
  });
}

void Start() {
  Program& p = program();
  Zellory::Options options;
  options.dataDir = dataFolder;
  p.app = std::make_unique<Zellory::App>(options, p.out);
  p.backend = std::make_unique<engine::WebBackend>(p.app->engine());
  if (!p.backend->isOpen()) return;
  engine::AudioDevice::Use(engine::OpenAlAudioDevice::Open());
#if ZELLORY_WEB_HTTP
  engine::HttpClient::Use(std::make_unique<engine::FetchHttpClient>());
#endif
  if (p.testHook) {
    RegisterTestCommands(p.app->driver());
    p.backend->SetFrameHook([&p] { p.app->driver().BeforeFrame(); });
  }
  p.backend->Run();
}

}  // namespace

// Runs one driver command line and returns what it printed so far (one JSON value per line).
extern "C" EMSCRIPTEN_KEEPALIVE const char* zellory_command(const char* line) {
  Program& p = program();
  if (!p.testHook || !p.app) return "";
  p.app->driver().RunLine(line);
  p.answer = p.out.str();
  p.out.str({});
  return p.answer.c_str();
}

int main(int argc, char** argv) {
  program().testHook = argc > 1 && std::string(argv[1]) == "--test-hook";
  engine::WebBackend::MountStorage(dataFolder);
  Start();
  return 0;
}
