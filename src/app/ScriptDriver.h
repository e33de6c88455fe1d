#pragma once
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Vec2.h"

namespace engine {
class Engine;
}

namespace Zellory {

class LineReader;

// The scripted driver: one command per line, run between frames. Coordinates are reference canvas
// units (origin bottom left, y up). Each subsystem can add its own commands with Register.
class ScriptDriver {
 public:
  using Args = std::vector<std::string>;
  using Handler = std::function<void(const Args&)>;

  ScriptDriver(engine::Engine& engine, std::ostream& out);

  // `arity` is the number of arguments required; `optional` more may follow.
  void Register(const std::string& name, std::string usage, int arity, int optional, Handler handler);
  void SetSource(LineReader* reader, bool waitForLines);
  // Runs commands until one needs frames to pass; returns false once the script has ended.
  bool BeforeFrame();
  void RunLine(const std::string& line);

  // For command handlers.
  void QueueFrames(int frames);
  void QueueAction(std::function<void()> action);  // runs before one frame
  void Press(engine::Vec2 canvas);
  void Move(engine::Vec2 canvas);
  void Release(engine::Vec2 canvas);
  // A real press, moves over `seconds`, and a release.
  void Drag(engine::Vec2 from, engine::Vec2 to, float seconds);
  void Print(const nlohmann::json& value);
  void Fail(const std::string& message);
  static float Number(const std::string& text);  // throws std::invalid_argument
  bool idle() const { return pending_.empty(); }
  engine::Engine& engine() { return engine_; }

 private:
  struct Command {
    std::string usage;
    int arity;
    int optional;
    Handler handler;
  };
  void RegisterBuiltins();

  engine::Engine& engine_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  std::deque<std::function<void()>> pending_;
  LineReader* reader_ = nullptr;
  bool wait_ = true;
};

}  // namespace Zellory
