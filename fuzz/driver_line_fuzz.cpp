// The scripted driver's lines on any bytes, read as a script is read, over the whole game: every
// answer is one JSON line and the run goes on.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/GameCommands.h"
#include "app/LineReader.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr int framesPerInput = 120;

std::ostringstream unused;
// Never destroyed: the game's static event lists may go first at exit.
Zellory::App* app = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  std::string folder = "/tmp/zellory-fuzz-XXXXXX";
  if (!::mkdtemp(folder.data())) std::abort();
  Zellory::Options options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = folder;
  app = new Zellory::App(options, unused);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ostringstream out;
  Zellory::ScriptDriver driver(app->engine(), out);  // a fresh queue for every input
  Zellory::GameCommands::Register(driver, app->game());
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  int frames = 0;
  for (std::string line; Zellory::LineReader::ReadLine(lines, line, Zellory::ScriptDriver::longestLine + 1);) {
    driver.RunLine(line);
    for (; frames < framesPerInput && !driver.idle(); ++frames) {
      driver.BeforeFrame();
      app->engine().Frame(engine::HeadlessBackend::frameSeconds, false);
    }
  }
  std::istringstream replies(out.str());
  for (std::string reply; std::getline(replies, reply);)
    if (!nlohmann::json::accept(reply)) std::abort();
  return 0;
}
