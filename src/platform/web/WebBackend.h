#pragma once
#include <functional>
#include <memory>

#include "platform/core/Vec2.h"
#include "platform/web/CanvasFit.h"
#include "platform/web/WebShareSheet.h"

namespace engine {

class Engine;
class DrawList;
class GlRenderer;
class InputField;

// The browser back end: a WebGL 1 canvas drawn at device pixels, one engine frame per animation
// frame of the browser while the engine needs one (a still screen lets them pass until input or the
// engine's next timed work), touch (first finger only), mouse and keys as input, the back gesture and
// Escape as the back key, page hiding as focus lost and pause, and saved data flushed to the
// browser's storage at the end of every frame that changed it. Sounds are made a few slices at a time
// in tasks between frames. Sharing goes through the browser's share
// sheet, and a focused text field takes the phone's keyboard through a hidden text box. Nothing here
// waits.
class WebBackend {
 public:
  static constexpr const char* canvasSelector = "#canvas";
  static constexpr const char* stageSelector = "#stage";

  explicit WebBackend(Engine& engine);
  ~WebBackend();
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool isOpen() const { return context_ > 0; }
  // Called before every frame, e.g. by the page's test hook; it returns true while it has more to do,
  // which keeps frames coming.
  void SetFrameHook(std::function<bool()> hook) { hook_ = std::move(hook); }
  // The program's start in parts: Run draws `splash` (filled by the call), then runs `part` in tasks
  // of its own, drawing the splash again after each, until it returns false; then the engine's frames
  // begin. Input that comes in the meantime waits in the engine for its first frame.
  void StartInParts(std::function<bool()> part, std::function<void(DrawList&)> splash);
  // News the engine cannot see (input reaches it by itself), e.g. driver commands: the next animation
  // frame runs a frame.
  void Wake() { woken_ = true; }
  // Hands the frame loop to the browser and returns.
  void Run();

  // Makes `folder` hold what the browser kept of it, and keeps every later change (call once, before
  // anything reads the folder). Without browser storage the visit is simply not kept.
  static void MountStorage(const char* folder);
  // Writes the folder's changes to the browser's storage; the back end calls it after every frame.
  static void FlushStorage();

 private:
  static void Present(const DrawList& list, void* self);
  static void Frame(void* self);
  static void MakeSounds(void* self);
  static void AfterSplash(void* self);
  static void StartPart(void* self);
  void DrawSplash();
  void InstallCallbacks();
  void Layout();
  void Shown(bool shown);
  void Restore();
  void FollowTyping();  // the hidden text box has the keys while a text field has the focus
  Vec2 ToPixels(long cssX, long cssY) const;

  Engine& engine_;
  int context_ = 0;
  std::unique_ptr<GlRenderer> renderer_;
  std::function<bool()> hook_;
  std::function<bool()> startPart_;
  std::function<void(DrawList&)> splash_;
  bool splashShown_ = false;
  CanvasFit fit_;
  float pixelRatio_ = 1;
  double lastFrame_ = 0;
  bool woken_ = true;
  bool idled_ = false;  // animation frames were let pass since the last frame
  bool hookBusy_ = false;
  bool makingSounds_ = false;  // a task that makes sounds is on its way
  long touch_ = -1;            // the finger that steers; -1 when none is down
  bool mouseDown_ = false;
  Vec2 lastMouse_{};
  bool shown_ = true;
  bool closed_ = false;
  const InputField* typingIn_ = nullptr;
  WebShareSheet shareSheet_;
};

}  // namespace engine
