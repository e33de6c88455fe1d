#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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
  // A longer line is refused whole (no command needs a tenth of it).
  static constexpr std::size_t longestLine = 64 * 1024;

  ScriptDriver(engine::Engine& engine, std::ostream& out);

  // `arity` is the number of arguments required; `optional` more may follow.
  void Register(const std::string& name, std::string usage, int arity, int optional, Handler handler);
  void SetSource(LineReader* reader, bool waitForLines);
  // Runs commands until one needs frames to pass; returns false once the script has ended.
  bool BeforeFrame();
  void RunLine(const std::string& line);

  // For command handlers. Queued work is consumed one frame at a time and holds no memory
  // proportional to a frame count.
  void QueueFrames(int frames);
  void QueueAction(std::function<void()> action);  // runs before one frame
  void Press(engine::Vec2 canvas);
  void Move(engine::Vec2 canvas);
  void Release(engine::Vec2 canvas);
  // A real press, moves over `frames` (at least two), and a release.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
  void Print(const nlohmann::json& value);
  void Fail(const std::string& message);
  static float Number(const std::string& text);  // throws std::invalid_argument
  // A whole number from `low` to `high` ("5.0" reads as 5); throws std::invalid_argument.
  static int WholeNumber(const std::string& text, int low, int high);
  // Frames of headless time in a text of seconds, from 0 to the most a count holds; throws as above.
  static int FramesFor(const std::string& seconds);
  // The text with every byte that is not part of valid UTF-8 written as \xNN, so it prints as JSON.
  static std::string Escaped(std::string_view text);
  bool idle() const { return pending_.empty(); }
  engine::Engine& engine() { return engine_; }

 private:
  struct Command {
    std::string usage;
    int arity;
    int optional;
    Handler handler;
  };
  // One frame's work; true when it is finished, false to be called again before the next frame.
  using Step = std::function<bool()>;
  void RegisterBuiltins();

  engine::Engine& engine_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  std::deque<Step> pending_;
  LineReader* reader_ = nullptr;
  bool wait_ = true;
};

}  // namespace Zellory
