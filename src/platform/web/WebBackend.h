#pragma once
#include <functional>
#include <memory>

#include "platform/core/Vec2.h"
#include "platform/web/CanvasFit.h"

namespace engine {

class Engine;
class DrawList;
class GlRenderer;

// The browser back end: a WebGL 1 canvas drawn at device pixels, one engine frame per animation
// frame of the browser, touch (first finger only), mouse and keys as input, the back gesture and
// Escape as the back key, page hiding as focus lost and pause, and saved data flushed to the
// browser's storage at the end of every frame that changed it. Nothing here waits.
class WebBackend {
 public:
  static constexpr const char* canvasSelector = "#canvas";
  static constexpr const char* stageSelector = "#stage";

  explicit WebBackend(Engine& engine);
  ~WebBackend();
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool isOpen() const { return context_ > 0; }
  // Called before every frame, e.g. by the page's test hook.
  void SetFrameHook(std::function<void()> hook) { hook_ = std::move(hook); }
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
  void InstallCallbacks();
  void Layout();
  void Shown(bool shown);
  void Restore();
  Vec2 ToPixels(long cssX, long cssY) const;

  Engine& engine_;
  int context_ = 0;
  std::unique_ptr<GlRenderer> renderer_;
  std::function<void()> hook_;
  CanvasFit fit_;
  float pixelRatio_ = 1;
  double lastFrame_ = 0;
  long touch_ = -1;  // the finger that steers; -1 when none is down
  bool mouseDown_ = false;
  Vec2 lastMouse_{};
  bool shown_ = true;
  bool closed_ = false;
};

}  // namespace engine
