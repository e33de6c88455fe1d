#pragma once
#include <functional>
#include <memory>
#include <ostream>

#include "app/Options.h"

namespace engine {
class Engine;
class FolderLock;
class HttpClient;
}  // namespace engine

namespace Zellory {

class AnalyticsSender;
class ScriptDriver;
class LineReader;
class GameScene;
struct GameSceneRefs;
struct OnlineSettings;

// Sets up the platform services from the options, builds the game scene and hands the frame loop
// to a back end.
class App {
 public:
  // Makes the HTTP client of the back end in use; without one the leaderboard stays offline.
  using HttpFactory = std::function<std::unique_ptr<engine::HttpClient>()>;

  // `analytics` sends the analytics batches when the settings name an address.
  App(const Options& options, std::ostream& out, HttpFactory makeHttp = {},
      std::shared_ptr<AnalyticsSender> analytics = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  engine::Engine& engine() { return *engine_; }
  ScriptDriver& driver() { return *driver_; }
  const GameSceneRefs& game() const { return *game_; }
  // Builds the next part of the scene (with `buildInParts`); false once the game is whole, or refused.
  bool BuildPart();
  bool built() const { return game_ != nullptr; }
  // Another game runs on the same data folder: this one shows why and does not start.
  bool refused() const { return refused_; }
  static constexpr int refusedExit = 3;

  int RunHeadless();
  // Lets the greedy bot play the games the options ask for; non-zero when the log has errors.
  int RunBot();
  // The window back end is linked only into the program; it calls this before each frame. True while
  // a script still has steps to run or lines to come.
  bool BeforeWindowFrame();
  void AttachScript(bool waitForLines);
  // After SIGTERM, SIGINT or SIGHUP: saves as at quitting and asks the back end to stop; true then.
  bool StopOnSignal();
  // The exit code of a run: 128 + the signal that stopped it, else `code`.
  static int ExitCode(int code);

 private:
  // The leaderboard service of the settings; without one every request fails at once as offline.
  void ConnectServices(const HttpFactory& makeHttp, std::shared_ptr<AnalyticsSender> analytics);
  // The product's pages and the feedback address: the policy, about and more-games links open them.
  void ConnectPages(const OnlineSettings& settings);
  void ShowRefusal();
  void ShowReadOnly();

  const Options options_;
  std::ostream& out_;
  std::unique_ptr<engine::FolderLock> lock_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<ScriptDriver> driver_;
  std::unique_ptr<GameScene> building_;
  HttpFactory makeHttp_;  // kept until the scene is whole
  std::shared_ptr<AnalyticsSender> analytics_;
  std::unique_ptr<GameSceneRefs> game_;
  std::unique_ptr<LineReader> reader_;
  bool refused_ = false;
  bool quitSaved_ = false;  // a stop signal already saved as at quitting
};

}  // namespace Zellory
