#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/CallbackList.h"
#include "platform/core/Vec2.h"
#include "platform/input/Key.h"

namespace engine {

class Scene;
class RoutineScheduler;
class TimedCalls;
class DrawList;
class EventSystem;
class AudioMixer;

// The frame loop and the owner of every engine system. A back end (headless or window) creates one,
// feeds it input and app events, and calls Frame once per display refresh; nothing here blocks.
//
// Order inside one frame:
//   1. the game clock advances (stalls are clamped), then every fixed step due resumes FixedStep waits;
//   2. pending Start calls, then queued input events are dispatched (pointer, drag, click, keys), so
//      input that came before a scene's first frame finds it started;
//   3. Start for objects made by input, then Update on every active component, then Start for objects
//      made during Update;
//   4. the HTTP client advances its requests, then routines waiting for the next frame, for seconds, or
//      for another routine resume;
//   5. timed calls that are due run, delayed destructions happen, and the audio mixer and device update;
//   6. the draw list is built (when drawing is on) and, when the picture differs from the one last
//      shown (or a redraw was asked for), the back end draws it;
//   7. routines waiting for the end of the frame resume, then `onFrameEnd` is raised; destroyed objects
//      are removed.
// Between frames the engine tells when it next needs one (SecondsToNextFrame): at once while the
// picture changes or something waits for the next frame, else when the next timed call, routine
// wait or delayed destruction is due, or at once when another thread asked for a frame (FrameWake).
// A window back end sleeps until then, until input arrives or until it is woken.
// An exception that escapes any callback is written to the log at error level and the loop goes on;
// an interrupted routine ends.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  // Raised at the end of every frame that runs; listening to it asks for no frame.
  static inline CallbackList<void(), Engine> onFrameEnd;
  static bool Exists();

  Scene& scene();
  RoutineScheduler& routines();
  EventSystem& events();

  // Input from the back end, in screen pixels (origin bottom left). Applied at the next frame.
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  void KeyPressed(Key key);
  void TextInput(char32_t codepoint);

  // App lifecycle, delivered at once to every active component.
  void AppFocus(bool focused);
  void AppPause(bool paused);
  void AppQuit();

  // One frame of `realSeconds`. With `draw` the draw list is rebuilt (steps 6).
  void Frame(float realSeconds, bool draw);
  // Real time that passed without a frame because none was needed; the game clock moves on by it.
  void PassIdleTime(double realSeconds);
  // Real seconds from the start of the last frame until the engine needs the next one: 0 while
  // anything moves, infinity when only input can change the picture.
  double SecondsToNextFrame() const;
  // True when the last frame's picture differed from the one shown before (and was presented).
  bool pictureChanged() const { return pictureChanged_; }
  // Presents the next frame even if its picture is unchanged (a damaged window, a screenshot).
  void Redraw() { redraw_ = true; }
  const DrawList& drawList() const;
  // The back end's drawing, called inside Frame at step 6 (after the list is built).
  void SetPresenter(void (*present)(const DrawList&, void* context), void* context);

  // Quitting: the game asks; the back end reads it and stops calling Frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  struct Systems;
  std::unique_ptr<Systems> systems_;
  bool quitRequested_ = false;
  std::uint64_t shownPicture_ = 0;
  bool pictureChanged_ = false;
  bool redraw_ = true;
  bool drawing_ = false;
  bool lateWork_ = false;  // routines or destructions after the draw: the next frame shows them
};

}  // namespace engine
