#pragma once
#include <memory>
#include <ostream>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace Zellory {

class ScriptDriver;
class LineReader;
struct GameSceneRefs;

// Sets up the platform services from the options, builds the game scene and hands the frame loop
// to a back end.
class App {
 public:
  App(const Options& options, std::ostream& out);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  engine::Engine& engine() { return *engine_; }
  ScriptDriver& driver() { return *driver_; }
  const GameSceneRefs& game() const { return *game_; }

  int RunHeadless();
  // Lets the greedy bot play the games the options ask for; non-zero when the log has errors.
  int RunBot();
  // The window back end is linked only into the program; it calls this before each frame.
  void BeforeWindowFrame();
  void AttachScript(bool waitForLines);

 private:
  const Options options_;
  std::ostream& out_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<ScriptDriver> driver_;
  std::unique_ptr<GameSceneRefs> game_;
  std::unique_ptr<LineReader> reader_;
};

}  // namespace Zellory
