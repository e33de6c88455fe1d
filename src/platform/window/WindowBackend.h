#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Vec2.h"
#include "platform/window/FramePacer.h"
#include "platform/window/GlfwWindow.h"

namespace engine {

class Engine;
class DrawList;
class GlRenderer;

// The desktop back end: a window that feeds the engine input and app events, runs one engine frame
// per refresh (at most 60 a second, sleeping in between) and draws it with GlRenderer. A frame whose
// picture did not change is neither drawn nor swapped; when the engine needs no frame, the loop
// sleeps until input arrives or the engine's next timed work is due.
class WindowBackend {
 public:
  explicit WindowBackend(Engine& engine, const GlfwWindow::Options& options = {});
  // Takes a window opened earlier (while the game was being built on another thread, say).
  WindowBackend(Engine& engine, std::unique_ptr<GlfwWindow> window);
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool isOpen() const { return renderer_ != nullptr; }

  // Waits for the frame's slot (and, while nothing moves, for input or the next timed work), handles
  // input, runs and shows one frame. False once the window was closed or the game asked to quit (the
  // engine has then had AppQuit).
  bool RunOneFrame();
  void Run();

  // Called before every frame, e.g. by a scripted driver; returns true while it needs frames to come.
  void SetFrameHook(std::function<bool()> hook) { hook_ = std::move(hook); }
  // Saves the next frame as a PNG file.
  void Screenshot(std::string path);

  GlfwWindow& window() { return *window_; }
  GlRenderer& renderer() { return *renderer_; }

  // A cursor position in window coordinates (origin top left) as framebuffer pixels (origin bottom left).
  static Vec2 CursorToPixels(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                             int framebufferHeight);

 private:
  static void Present(const DrawList& list, void* self);
  void InstallCallbacks();
  void UpdateScreen();
  Vec2 CursorPixels() const;
  bool WaitForWork();
  void Stop();

  Engine& engine_;
  std::unique_ptr<GlfwWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  FramePacer pacer_;
  int pacedRate_ = 60;
  std::function<bool()> hook_;
  bool hookBusy_ = false;
  std::string screenshotPath_;
  bool running_ = true;
  bool iconified_ = false;
  bool drew_ = false;
};

}  // namespace engine
