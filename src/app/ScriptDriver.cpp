/*
 * Turns lines of text into commands and feeds their work to the frame loop one step per frame.
 * BeforeFrame reads lines while no step is queued and hands each to RunLine, which finds the
 * command in a table and calls its handler. A handler either acts at once or queues steps, and
 * queued steps hold back the reading until they are done. Replies and errors are JSON, one value
 * per line, and a bad line does not end the script.
 */
#include "app/ScriptDriver.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "app/LineReader.h"
#include "app/TreeDump.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Utf8.h"
#include "platform/ui/EventSystem.h"

namespace Zellory {

using engine::Vec2;

namespace {

constexpr int mostFrames = std::numeric_limits<int>::max();

// Parses the whole text as a decimal number; nullopt when it is not one.
std::optional<double> Decimal(const std::string& text) {
  std::istringstream in(text);
  // The classic locale keeps '.' as the decimal point whatever the program's global locale is.
  in.imbue(std::locale::classic());
  double value = 0;
  if (!(in >> value) || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A reply is printed even when a text in it is not UTF-8: such bytes become U+FFFD there.
std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

ScriptDriver::ScriptDriver(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
  RegisterBuiltins();
}

// Registering a name again replaces the earlier command, a built-in one too. A handler must not do
// so to its own name, as RunLine is still calling through that table entry.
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
  // stof stops at the first character it cannot use, so "12px" reports 2 of 4 used and is refused;
  // it also accepts "inf" and "nan", which the second test keeps out.
  if (used != text.size() || !std::isfinite(v)) throw std::invalid_argument("'" + text + "' is not a number");
  return v;
}

int ScriptDriver::WholeNumber(const std::string& text, int low, int high) {
  const std::optional<double> value = Decimal(text);
  // A double holds every int exactly, so the bounds are compared without rounding, and the cast
  // below only sees values an int can hold.
  if (!value || *value != std::floor(*value) || *value < low || *value > high)
    throw std::invalid_argument("'" + text + "' is not a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high));
  return int(*value);
}

int ScriptDriver::FramesFor(const std::string& seconds) {
  constexpr double frame = engine::HeadlessBackend::frameSeconds;
  const std::optional<double> value = Decimal(seconds);
  // The limit is tested on the rounded frame count, the same figure that is returned, so the
  // result fits an int. Less than half a frame gives 0.
  if (!value || *value < 0 || std::round(*value / frame) > mostFrames)
    throw std::invalid_argument("'" + seconds + "' is not a number of seconds from 0 to " +
                                std::to_string(int(mostFrames * frame)));
  return int(std::lround(*value / frame));
}

std::string ScriptDriver::Escaped(std::string_view text) {
  static constexpr std::string_view replacementBytes = "\xEF\xBF\xBD";
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = engine::Utf8::Next(text, pos);
    // The decoder's replacement character stands for a bad byte unless the text itself spells
    // U+FFFD as those three bytes. Only one byte is written here, so Next has to move one byte on
    // for each bad one. Byte 0xE9 splits into 14 and 9, hence \xE9.
    if (c == engine::Utf8::replacement && text.substr(start, replacementBytes.size()) != replacementBytes) {
      const auto byte = static_cast<unsigned char>(text[start]);
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

void ScriptDriver::Print(const nlohmann::json& value) { out_ << Dump(value) << std::endl; }

void ScriptDriver::Fail(const std::string& message) { out_ << Dump({{"error", Escaped(message)}}) << std::endl; }

void ScriptDriver::RunLine(const std::string& line) {
  if (line.size() > longestLine) {
    Fail("the line is longer than " + std::to_string(longestLine) + " bytes; it is skipped");
    return;
  }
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
  // Handlers report bad arguments by throwing. Steps they queue run later from BeforeFrame,
  // outside this try, so a handler should parse its arguments before it queues anything.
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
    // No line can mean that none has arrived yet: then frames go on and the next call asks again.
    // Only a finished reader ends the script here.
    if (!line) return !reader_->finished();
    RunLine(*line);
    if (engine_.quitRequested()) return false;
  }
  // The step is taken off the queue before it runs, so a step may queue more work behind itself.
  Step step = std::move(pending_.front());
  pending_.pop_front();
  // An unfinished step returns to the front, ahead of anything it queued, so it completes before
  // later work starts.
  if (!step()) pending_.push_front(std::move(step));
  return true;
}

void ScriptDriver::QueueFrames(int frames) {
  // The count lives in one step: 3 goes to 2, 1 and 0 over three calls and ends on the third. Zero
  // must not be queued, as the first call would make it -1 and miss the end test.
  if (frames > 0) pending_.emplace_back([left = frames]() mutable { return --left == 0; });
}

void ScriptDriver::QueueAction(std::function<void()> action) {
  pending_.emplace_back([action = std::move(action)] {
    if (action) action();
    return true;
  });
}

void ScriptDriver::Press(Vec2 canvas) {
  // The canvas point is converted when the step runs, not when it is queued, so it follows the
  // camera of that frame. Move and Release do the same.
  QueueAction([this, canvas] { engine_.PointerDown(engine::Camera::CanvasToScreen(canvas)); });
}

void ScriptDriver::Move(Vec2 canvas) {
  QueueAction([this, canvas] { engine_.PointerMove(engine::Camera::CanvasToScreen(canvas)); });
}

void ScriptDriver::Release(Vec2 canvas) {
  QueueAction([this, canvas] { engine_.PointerUp(engine::Camera::CanvasToScreen(canvas)); });
}

void ScriptDriver::Drag(Vec2 from, Vec2 to, int frames) {
  Press(from);
  // With 4 frames the pointer goes to 0.25, 0.5, 0.75 and 1 of the way, so it is already at `to`
  // when the release comes. The press, the release and the closing frame add three more.
  pending_.emplace_back([this, from, to, steps = std::max(2, frames), k = 0]() mutable {
    ++k;
    engine_.PointerMove(engine::Camera::CanvasToScreen(Vec2::Lerp(from, to, float(double(k) / steps))));
    return k == steps;
  });
  Release(to);
  QueueFrames(1);
}

void ScriptDriver::RegisterBuiltins() {
  Register("help", "", 0, 0, [this](const Args&) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, c] : commands_) list.push_back(name + (c.usage.empty() ? "" : " " + c.usage));
    Print({{"commands", list}});
  });
  Register("wait", "SECONDS", 1, 0, [this](const Args& a) { QueueFrames(FramesFor(a[0])); });
  Register("frames", "N", 1, 0, [this](const Args& a) { QueueFrames(WholeNumber(a[0], 0, mostFrames)); });
  auto point = [](const Args& a, std::size_t k) { return Vec2{Number(a[k]), Number(a[k + 1])}; };
  Register("tap", "X Y", 2, 0, [this, point](const Args& a) {
    Press(point(a, 0));
    Release(point(a, 0));
    QueueFrames(1);
  });
  Register("press", "X Y", 2, 0, [this, point](const Args& a) { Press(point(a, 0)); });
  Register("move", "X Y", 2, 0, [this, point](const Args& a) { Move(point(a, 0)); });
  Register("release", "X Y", 2, 0, [this, point](const Args& a) { Release(point(a, 0)); });
  Register("drag", "X0 Y0 X1 Y1 [SECONDS]", 4, 1,
           [this, point](const Args& a) { Drag(point(a, 0), point(a, 2), FramesFor(a.size() > 4 ? a[4] : "0.3")); });
  Register("key", "back", 1, 0, [this](const Args& a) {
    if (a[0] != "back") throw std::invalid_argument("unknown key '" + a[0] + "'");
    QueueAction([this] { engine_.KeyPressed(engine::Key::Cancel); });
    QueueFrames(1);
  });
  // Unlike the pointer commands, these act while the line is run and queue nothing, so the next
  // line may follow before a frame has passed.
  Register("app", "focus-lost|focus-gained|pause|resume|quit", 1, 0, [this](const Args& a) {
    const std::string& what = a[0];
    if (what == "focus-lost")
      engine_.AppFocus(false);
    else if (what == "focus-gained")
      engine_.AppFocus(true);
    else if (what == "pause")
      engine_.AppPause(true);
    else if (what == "resume")
      engine_.AppPause(false);
    else if (what == "quit")
      engine_.AppQuit();
    else
      throw std::invalid_argument("unknown app event '" + what + "'");
  });
  Register("hit", "X Y", 2, 0, [this, point](const Args& a) {
    const engine::SceneObject* o = engine_.events().RaycastUI(engine::Camera::CanvasToScreen(point(a, 0)));
    Print({{"hit", o ? nlohmann::json(o->Path()) : nlohmann::json(nullptr)}});
  });
  Register("tree", "", 0, 0, [this](const Args&) { Print(TreeDump::Json(engine_)); });
  Register("log", "[COUNT]", 0, 1, [this](const Args& a) {
    nlohmann::json lines = nlohmann::json::array();
    const int count = a.empty() ? 50 : WholeNumber(a[0], 0, int(engine::Log::capacity));
    for (const auto& l : engine::Log::Recent(std::size_t(count)))
      lines.push_back({{"level", engine::LogLevelName(l.level)}, {"text", l.text}});
    Print({{"log", lines}});
  });
}

}  // namespace Zellory
