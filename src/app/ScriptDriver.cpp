#include "app/ScriptDriver.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/LineReader.h"
#include "app/TreeDump.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/EventSystem.h"

namespace Zellory {

using engine::Vec2;

namespace {

int FramesFor(float seconds) { return std::max(0, int(std::lround(seconds / engine::HeadlessBackend::frameSeconds))); }

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

ScriptDriver::ScriptDriver(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) { RegisterBuiltins(); }

void ScriptDriver::Register(const std::string& name, std::string usage, int arity, int optional, Handler handler) {
  commands_[name] = {std::move(usage), arity, optional, std::move(handler)};
}

void ScriptDriver::SetSource(LineReader* reader, bool waitForLines) {
  reader_ = reader;
  wait_ = waitForLines;
}

float ScriptDriver::Number(const std::string& text) {
  std::size_t used = 0;
  float v = 0;
  try {
    v = std::stof(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !std::isfinite(v)) throw std::invalid_argument("'" + text + "' is not a number");
  return v;
}

void ScriptDriver::Print(const nlohmann::json& value) { out_ << value.dump() << std::endl; }

void ScriptDriver::Fail(const std::string& message) { out_ << nlohmann::json{{"error", message}}.dump() << std::endl; }

void ScriptDriver::RunLine(const std::string& line) {
  const std::vector<std::string> words = Split(line);
  if (words.empty() || words[0][0] == '#') return;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) {
    Fail("unknown command '" + words[0] + "' (try: help)");
    return;
  }
  const Command& c = it->second;
  const Args args(words.begin() + 1, words.end());
  if (int(args.size()) < c.arity || int(args.size()) > c.arity + c.optional) {
    Fail("usage: " + words[0] + (c.usage.empty() ? "" : " " + c.usage));
    return;
  }
  try {
    c.handler(args);
  } catch (const std::exception& e) {
    Fail(words[0] + ": " + e.what() + " (usage: " + words[0] + " " + c.usage + ")");
  }
}

bool ScriptDriver::BeforeFrame() {
  while (pending_.empty()) {
    if (!reader_) return false;
    std::optional<std::string> line = reader_->Next(wait_);
    if (!line) return !reader_->finished();
    RunLine(*line);
    if (engine_.quitRequested()) return false;
  }
  std::function<void()> action = std::move(pending_.front());
  pending_.pop_front();
  if (action) action();
  return true;
}

void ScriptDriver::QueueFrames(int frames) {
  for (int k = 0; k < frames; ++k) pending_.emplace_back();
}

void ScriptDriver::QueueAction(std::function<void()> action) { pending_.push_back(std::move(action)); }

void ScriptDriver::Press(Vec2 canvas) {
  QueueAction([this, canvas] { engine_.PointerDown(engine::Camera::CanvasToScreen(canvas)); });
}

void ScriptDriver::Move(Vec2 canvas) {
  QueueAction([this, canvas] { engine_.PointerMove(engine::Camera::CanvasToScreen(canvas)); });
}

void ScriptDriver::Release(Vec2 canvas) {
  QueueAction([this, canvas] { engine_.PointerUp(engine::Camera::CanvasToScreen(canvas)); });
}

void ScriptDriver::Drag(Vec2 from, Vec2 to, float seconds) {
  Press(from);
  const int steps = std::max(2, FramesFor(seconds));
  for (int k = 1; k <= steps; ++k) Move(Vec2::Lerp(from, to, float(k) / float(steps)));
  Release(to);
  QueueFrames(1);
}

void ScriptDriver::RegisterBuiltins() {
  Register("help", "", 0, 0, [this](const Args&) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, c] : commands_) list.push_back(name + (c.usage.empty() ? "" : " " + c.usage));
    Print({{"commands", list}});
  });
  Register("wait", "SECONDS", 1, 0, [this](const Args& a) { QueueFrames(FramesFor(Number(a[0]))); });
  Register("frames", "N", 1, 0, [this](const Args& a) { QueueFrames(std::max(0, int(Number(a[0])))); });
  auto point = [](const Args& a, std::size_t k) { return Vec2{Number(a[k]), Number(a[k + 1])}; };
  Register("tap", "X Y", 2, 0, [this, point](const Args& a) {
    Press(point(a, 0));
    Release(point(a, 0));
    QueueFrames(1);
  });
  Register("press", "X Y", 2, 0, [this, point](const Args& a) { Press(point(a, 0)); });
  Register("move", "X Y", 2, 0, [this, point](const Args& a) { Move(point(a, 0)); });
  Register("release", "X Y", 2, 0, [this, point](const Args& a) { Release(point(a, 0)); });
  Register("drag", "X0 Y0 X1 Y1 [SECONDS]", 4, 1, [this, point](const Args& a) {
    Drag(point(a, 0), point(a, 2), a.size() > 4 ? Number(a[4]) : 0.3f);
  });
  Register("key", "back", 1, 0, [this](const Args& a) {
    if (a[0] != "back") throw std::invalid_argument("unknown key '" + a[0] + "'");
    QueueAction([this] { engine_.KeyPressed(engine::Key::Cancel); });
    QueueFrames(1);
  });
  Register("app", "focus-lost|focus-gained|pause|resume|quit", 1, 0, [this](const Args& a) {
    const std::string& what = a[0];
    if (what == "focus-lost") engine_.AppFocus(false);
    else if (what == "focus-gained") engine_.AppFocus(true);
    else if (what == "pause") engine_.AppPause(true);
    else if (what == "resume") engine_.AppPause(false);
    else if (what == "quit") engine_.AppQuit();
    else throw std::invalid_argument("unknown app event '" + what + "'");
  });
  Register("hit", "X Y", 2, 0, [this, point](const Args& a) {
    const engine::SceneObject* o = engine_.events().RaycastUI(engine::Camera::CanvasToScreen(point(a, 0)));
    Print({{"hit", o ? nlohmann::json(o->Path()) : nlohmann::json(nullptr)}});
  });
  Register("tree", "", 0, 0, [this](const Args&) { Print(TreeDump::Json(engine_)); });
  Register("log", "[COUNT]", 0, 1, [this](const Args& a) {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& l : engine::Log::Recent(a.empty() ? 50 : std::size_t(std::max(0.f, Number(a[0])))))
      lines.push_back({{"level", engine::LogLevelName(l.level)}, {"text", l.text}});
    Print({{"log", lines}});
  });
}

}  // namespace Zellory
