/*
 * Runs one frame at a time over a private bundle of systems: routines, timed calls, events, scene
 * and draw list. Input calls just queue into the event system, and Frame then moves that data
 * through the scene, the routines and the draw list to the presenter. Frame leaves flags behind
 * that SecondsToNextFrame combines with the systems' due times, so it is meant to be asked after a
 * frame. The clock, input and audio are shared state outside the engine, which is why the
 * constructor resets them.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/FrameWake.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/TimedCalls.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/render/DrawList.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {
// The engine made last. Current() dereferences it unchecked, so callers that may run without an
// engine ask Exists() first.
Engine* current = nullptr;
// Real seconds. SecondsToNextFrame multiplies it by the time scale and later divides it out: at
// scale 2 it is 0.1 game seconds, again 0.05 real ones.
constexpr double clipPollSeconds = 0.05;
}  // namespace

// Declaration order matters: the scene goes first on destruction, while routines and timed calls exist.
struct Engine::Systems {
  RoutineScheduler routines;
  TimedCalls timed;
  EventSystem events;
  DrawList drawList;
  Scene scene;
  void (*present)(const DrawList&, void*) = nullptr;
  void* presentContext = nullptr;

  Systems() { TimedCalls::SetCurrent(&timed); }
  // A destructor's body runs before its members go, so the scene is torn down with no current
  // TimedCalls, though the object still exists.
  ~Systems() { TimedCalls::SetCurrent(nullptr); }
};

Engine::Engine() {
  GameTime::Reset();
  Input::Reset();
  AudioMixer::Current().Reset();
  current = this;
  systems_ = std::make_unique<Systems>();
  systems_->drawList.Reserve(2048);
}

Engine::~Engine() {
  // Exists() stays true while the scene is destroyed; the check below leaves a newer engine's
  // registration alone.
  systems_.reset();
  if (current == this) current = nullptr;
}

Engine& Engine::Current() { return *current; }
bool Engine::Exists() { return current != nullptr; }
Scene& Engine::scene() { return systems_->scene; }
RoutineScheduler& Engine::routines() { return systems_->routines; }
EventSystem& Engine::events() { return systems_->events; }
const DrawList& Engine::drawList() const { return systems_->drawList; }

void Engine::PointerDown(Vec2 screen) { systems_->events.QueuePointer(0, screen); }
void Engine::PointerMove(Vec2 screen) { systems_->events.QueuePointer(1, screen); }
void Engine::PointerUp(Vec2 screen) { systems_->events.QueuePointer(2, screen); }
void Engine::KeyPressed(Key key) { systems_->events.QueueKey(key); }
void Engine::TextInput(char32_t codepoint) { systems_->events.QueueText(codepoint); }

void Engine::SetPresenter(void (*present)(const DrawList&, void*), void* context) {
  systems_->present = present;
  systems_->presentContext = context;
}

namespace {
// The try block sits inside the loop, so a component that throws a std::exception costs only its
// own call and the rest still get theirs.
template <class F>
void Deliver(Scene& scene, const char* what, F&& f) {
  scene.ForEachLiveComponent([&](Component& c) {
    try {
      f(c);
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in ") + what + " of '" + std::string(c.name()) + "': " + e.what());
    }
  });
}
}  // namespace

void Engine::AppFocus(bool focused) {
  Deliver(systems_->scene, "OnApplicationFocus", [&](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::AppPause(bool paused) {
  Deliver(systems_->scene, "OnApplicationPause", [&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::AppQuit() {
  Deliver(systems_->scene, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
  quitRequested_ = true;
}

void Engine::Frame(float realSeconds, bool draw) {
  Systems& s = *systems_;
  // Cleared before any work, so that a wake asked for during this frame is still seen by
  // SecondsToNextFrame.
  FrameWake::Clear();
  const int fixedSteps = GameTime::Advance(realSeconds);
  for (int k = 0; k < fixedSteps; ++k) s.routines.ResumeFixedStep();
  s.scene.RunStarts();
  s.events.Process();
  s.scene.RunStarts();
  s.scene.RunUpdates();
  s.scene.RunStarts();
  HttpClient::Current().Poll();
  s.routines.ResumeFrame(GameTime::time(), GameTime::frameCount());
  s.timed.Run(GameTime::time(), GameTime::frameCount());
  s.scene.RunDelayedDestroys(GameTime::time());
  // Mixer ramps follow real time, so muting works while the game clock is paused.
  AudioMixer::Current().Update(GameTime::unscaledDeltaTime());
  AudioDevice::Current().Update();
  pictureChanged_ = false;
  drawing_ = draw;
  if (draw) {
    CanvasRenderer::Build(s.drawList);
    // Width in the upper 32 bits, height in the lower. Mixed into the fingerprint, it makes a
    // resize count as a new picture even when the draw list is the same.
    const std::uint64_t screen = std::uint64_t(Screen::width()) << 32 | std::uint32_t(Screen::height());
    const std::uint64_t picture = s.drawList.Fingerprint() ^ screen;
    pictureChanged_ = redraw_ || picture != shownPicture_;
    if (pictureChanged_) {
      shownPicture_ = picture;
      // Cleared only here, so a redraw asked for before a frame without drawing waits for one that
      // draws.
      redraw_ = false;
      if (s.present) s.present(s.drawList, s.presentContext);
    }
  }
  // What changes after the draw is shown by the next frame.
  const bool resumedLate = s.routines.ResumeEndOfFrame() > 0;
  onFrameEnd.Raise();
  lateWork_ = resumedLate || s.scene.NextWork(GameTime::time()) <= GameTime::time();
  s.scene.FlushDestroys();
  // Last, so that onFrameEnd listeners still see this frame's input.
  Input::EndFrame();
}

void Engine::PassIdleTime(double realSeconds) { GameTime::Pass(realSeconds); }

double Engine::SecondsToNextFrame() const {
  const Systems& s = *systems_;
  if (pictureChanged_ || (redraw_ && drawing_) || lateWork_ || s.events.hasQueued() ||
      AudioMixer::Current().ramping() || FrameWake::Requested())
    return 0;
  const double now = GameTime::time();
  // Due times are in game seconds; the earliest one wins.
  double due = std::min({s.routines.NextWake(now), s.timed.NextDue(), s.scene.NextWork(now)});
  // Sounds made on another thread: a source may be waiting to start one.
  if (AudioClip::pendingCount() > 0) due = std::min(due, now + clipPollSeconds * double(GameTime::timeScale()));
  if (due <= now) return 0;
  if (due == std::numeric_limits<double>::infinity() || !(GameTime::timeScale() > 0))
    return std::numeric_limits<double>::infinity();
  // Game seconds back to real ones: 1 game second at scale 0.5 is a wait of 2.
  return (due - now) / double(GameTime::timeScale());
}

}  // namespace engine
