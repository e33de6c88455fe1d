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
// per refresh (at most 60 a second, sleeping in between) and draws it with GlRenderer.
class WindowBackend {
 public:
  explicit WindowBackend(Engine& engine, const GlfwWindow::Options& options = {});
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool isOpen() const { return renderer_ != nullptr; }

  // Waits for the frame's slot, handles input, runs and shows one frame. False once the window was
  // closed or the game asked to quit (the engine has then had AppQuit).
  bool RunOneFrame();
  void Run();

  // Called before every frame, e.g. by a scripted driver.
  void SetFrameHook(std::function<void()> hook) { hook_ = std::move(hook); }
  // Saves the next drawn frame as a PNG file.
  void Screenshot(std::string path) { screenshotPath_ = std::move(path); }

  GlfwWindow& window() { return window_; }
  GlRenderer& renderer() { return *renderer_; }

  // A cursor position in window coordinates (origin top left) as framebuffer pixels (origin bottom left).
  static Vec2 CursorToPixels(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                             int framebufferHeight);

 private:
  static void Present(const DrawList& list, void* self);
  void InstallCallbacks();
  void UpdateScreen();
  Vec2 CursorPixels() const;
  void Stop();

  Engine& engine_;
  GlfwWindow window_;
  std::unique_ptr<GlRenderer> renderer_;
  FramePacer pacer_;
  int pacedRate_ = 60;
  std::function<void()> hook_;
  std::string screenshotPath_;
  bool running_ = true;
  bool iconified_ = false;
  bool drew_ = false;
};

}  // namespace engine
