/*
 * Runs the engine in a desktop window. GLFW callbacks, which find their backend through the
 * window's user pointer, turn input and window events into engine calls while the loop polls or
 * waits. RunOneFrame keeps to the frame rate, sleeps while no frame is due, then runs one engine
 * frame. The engine draws through Present, which sets drew_, and the buffers are swapped just for
 * frames that drew.
 */
#include "platform/window/WindowBackend.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "platform/core/FrameWake.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Clipboard.h"
#include "platform/engine/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/ReadbackPng.h"

namespace engine {
namespace {

WindowBackend& Owner(GLFWwindow* window) { return *static_cast<WindowBackend*>(glfwGetWindowUserPointer(window)); }

}  // namespace

WindowBackend::WindowBackend(Engine& engine, const GlfwWindow::Options& options)
    : WindowBackend(engine, std::make_unique<GlfwWindow>(options)) {}

WindowBackend::WindowBackend(Engine& engine, std::unique_ptr<GlfwWindow> window)
    : engine_(engine), window_(std::move(window)) {
  // A window that failed to open leaves no renderer, callbacks or hooks behind, which is why the
  // destructor returns early for it.
  if (!window_->isOpen()) return;
  renderer_ = std::make_unique<GlRenderer>();
  UpdateScreen();
  InstallCallbacks();
  engine_.SetPresenter(&WindowBackend::Present, this);
  Clipboard::SetWriter(
      [window = window_->handle()](const std::string& text) { glfwSetClipboardString(window, text.c_str()); });
  // An empty event ends a wait in WaitForWork, and GLFW lets any thread post one.
  FrameWake::SetWaker([] { glfwPostEmptyEvent(); });
}

WindowBackend::~WindowBackend() {
  if (!isOpen()) return;
  // These hooks hold this object or its window, so they are taken back before either goes.
  engine_.SetPresenter(nullptr, nullptr);
  FrameWake::SetWaker(nullptr);
  Clipboard::SetWriter({});
  glfwSetWindowUserPointer(window_->handle(), nullptr);
  renderer_.reset();  // while the context still exists
}

Vec2 WindowBackend::CursorToPixels(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                                   int framebufferHeight) {
  // A window without a size would divide by zero, so the position passes through unscaled and
  // unflipped.
  if (windowWidth <= 0 || windowHeight <= 0) return {float(x), float(y)};
  const double sx = double(framebufferWidth) / windowWidth, sy = double(framebufferHeight) / windowHeight;
  // GLFW counts y down from the top, the engine up from the bottom. In a 540x960 window with a
  // 1080x1920 framebuffer, (100, 60) becomes (200, 1800).
  return {float(x * sx), float((windowHeight - y) * sy)};
}

Vec2 WindowBackend::CursorPixels() const {
  double x = 0, y = 0;
  glfwGetCursorPos(window_->handle(), &x, &y);
  int ww = 0, wh = 0, fw = 0, fh = 0;
  window_->WindowSize(ww, wh);
  window_->FramebufferSize(fw, fh);
  return CursorToPixels(x, y, ww, wh, fw, fh);
}

void WindowBackend::UpdateScreen() {
  int width = 0, height = 0;
  window_->FramebufferSize(width, height);
  Screen::Set(width, height, window_->Dpi());
}

void WindowBackend::InstallCallbacks() {
  GLFWwindow* w = window_->handle();
  glfwSetWindowUserPointer(w, this);
  glfwSetMouseButtonCallback(w, [](GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    WindowBackend& self = Owner(window);
    if (action == GLFW_PRESS) self.engine_.PointerDown(self.CursorPixels());
    if (action == GLFW_RELEASE) self.engine_.PointerUp(self.CursorPixels());
  });
  glfwSetCursorPosCallback(w, [](GLFWwindow* window, double, double) {
    WindowBackend& self = Owner(window);
    self.engine_.PointerMove(self.CursorPixels());
  });
  glfwSetKeyCallback(w, [](GLFWwindow* window, int key, int, int action, int) {
    // Held keys repeat for Backspace and the arrows, while Escape and Enter act once per press.
    if (action == GLFW_RELEASE) return;
    const bool repeat = action == GLFW_REPEAT;
    Engine& engine = Owner(window).engine_;
    switch (key) {
      case GLFW_KEY_ESCAPE:
        if (!repeat) engine.KeyPressed(Key::Cancel);
        break;
      case GLFW_KEY_ENTER:
      case GLFW_KEY_KP_ENTER:
        if (!repeat) engine.KeyPressed(Key::Enter);
        break;
      case GLFW_KEY_BACKSPACE:
        engine.KeyPressed(Key::Backspace);
        break;
      case GLFW_KEY_LEFT:
        engine.KeyPressed(Key::Left);
        break;
      case GLFW_KEY_RIGHT:
        engine.KeyPressed(Key::Right);
        break;
      default:
        break;
    }
  });
  glfwSetCharCallback(
      w, [](GLFWwindow* window, unsigned codepoint) { Owner(window).engine_.TextInput(char32_t(codepoint)); });
  glfwSetWindowFocusCallback(
      w, [](GLFWwindow* window, int focused) { Owner(window).engine_.AppFocus(focused == GLFW_TRUE); });
  glfwSetWindowIconifyCallback(w, [](GLFWwindow* window, int iconified) {
    WindowBackend& self = Owner(window);
    // Kept for RunOneFrame, which tells the engine with each frame whether the window can be seen.
    self.iconified_ = iconified == GLFW_TRUE;
    self.engine_.AppPause(self.iconified_);
    self.engine_.Redraw();
  });
  glfwSetFramebufferSizeCallback(w, [](GLFWwindow* window, int, int) { Owner(window).UpdateScreen(); });
  // The window's contents were lost (uncovered, exposed): the unchanged picture must be drawn again.
  glfwSetWindowRefreshCallback(w, [](GLFWwindow* window) { Owner(window).engine_.Redraw(); });
}

void WindowBackend::Present(const DrawList& list, void* self) {
  auto& backend = *static_cast<WindowBackend*>(self);
  backend.renderer_->Draw(list);
  // Read after drawing and before the swap, which leaves the back buffer undefined. Clearing the
  // path makes one request give one picture.
  if (!backend.screenshotPath_.empty()) {
    ReadbackPng(backend.screenshotPath_);
    backend.screenshotPath_.clear();
  }
  backend.drew_ = true;
}

void WindowBackend::Screenshot(std::string path) {
  screenshotPath_ = std::move(path);
  // Without a redraw an unchanged screen might not reach Present, and the picture would wait.
  engine_.Redraw();
}

// Sleeps while the engine needs no frame; true when it slept.
bool WindowBackend::WaitForWork() {
  // The engine counts from the start of the last frame, so the time since then is taken off: due
  // in 0.5 s with 0.02 s passed leaves 0.48 s to wait. An event ends the wait sooner, and the
  // result is still true.
  const double due = engine_.SecondsToNextFrame();
  const double passed = std::chrono::duration<double>(FramePacer::Clock::now() - pacer_.lastStart()).count();
  const double left = due - passed;
  if (left <= 0) return false;
  // Infinity means no timed work at all, and GLFW's timeout must be a finite number.
  if (left == std::numeric_limits<double>::infinity())
    glfwWaitEvents();
  else
    glfwWaitEventsTimeout(left);
  return true;
}

bool WindowBackend::RunOneFrame() {
  if (!running_ || !isOpen()) return false;
  if (Screen::targetFrameRate() != pacedRate_) {
    pacedRate_ = Screen::targetFrameRate();
    // The new pacer has not started, so this frame skips the waiting below and counts as one slot.
    pacer_ = FramePacer(pacedRate_);
  }
  bool slept = false;
  if (pacer_.started()) {
    std::this_thread::sleep_until(pacer_.nextStart());
    // The slot's start is awaited first, so a stream of events cannot push the rate above the cap.
    // A hook that was busy last frame rules out the longer sleep.
    slept = !hookBusy_ && WaitForWork();
  }
  // Waiting has already handled the events; otherwise they are polled here, so that input reaches
  // this frame.
  if (!slept) glfwPollEvents();
  if (glfwWindowShouldClose(window_->handle()) || engine_.quitRequested()) {
    Stop();
    return false;
  }
  float seconds = pacer_.Begin(FramePacer::Clock::now());
  if (slept) {
    // The time spent waiting is not a stall: the clock passes it on, and the frame itself is one slot.
    const float slot = std::chrono::duration<float>(pacer_.period()).count();
    // At 60 frames a second, a 2 s sleep passes on about 1.983 s and leaves a frame of 0.017 s.
    // When an event cuts the sleep short within one slot, nothing is passed on.
    engine_.PassIdleTime(double(seconds - std::min(seconds, slot)));
    seconds = std::min(seconds, slot);
  }
  hookBusy_ = hook_ && hook_();
  // Cleared first because Present sets it during the frame; swapping without a drawing would show
  // an undefined back buffer.
  drew_ = false;
  engine_.Frame(seconds, !iconified_);
  if (drew_) window_->SwapBuffers();
  // A quit asked for during this frame ends the loop now, not after another wait.
  if (engine_.quitRequested()) {
    Stop();
    return false;
  }
  return true;
}

void WindowBackend::Run() {
  while (RunOneFrame()) {
  }
}

void WindowBackend::Stop() {
  if (!running_) return;
  // Set before AppQuit, so the engine hears of quitting once, even if Stop is called again from
  // there.
  running_ = false;
  engine_.AppQuit();
}

}  // namespace engine
