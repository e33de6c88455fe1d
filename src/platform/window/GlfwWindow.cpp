/*
 * Opens a GLFW window with an OpenGL ES 2 context and wraps the calls made on it. A count of open
 * windows, shared by all instances, decides when GLFW itself is started and terminated. If opening
 * fails the handle stays null, and the size, DPI and swap calls then give zeros, give 96 or do
 * nothing.
 */
#include "platform/window/GlfwWindow.h"

#include <GLFW/glfw3.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

int openWindows = 0;

void ReportGlfwError(int code, const char* text) {
  Log::Warning("GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}

}  // namespace

GlfwWindow::GlfwWindow(const Options& options) {
  // GLFW allows this before glfwInit, so a failure of the initialisation itself is reported too.
  glfwSetErrorCallback(ReportGlfwError);
  if (openWindows == 0 && !glfwInit()) {
    Log::Error("No window: the display cannot be opened");
    return;
  }
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SAMPLES, 0);
  // Drawing is in painter's order: no depth or stencil buffer is needed, and each would cost memory.
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  handle_ = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
  if (!handle_) {
    Log::Error("No window: an OpenGL ES 2 context cannot be created");
    // With no other window open, the initialisation is undone here; otherwise terminating would
    // destroy the other windows as well.
    if (openWindows == 0) glfwTerminate();
    return;
  }
  ++openWindows;
  glfwMakeContextCurrent(handle_);
  glfwSwapInterval(1);
}

GlfwWindow::~GlfwWindow() {
  // A window that failed to open was never counted, so it must not lower the count.
  if (!handle_) return;
  glfwDestroyWindow(handle_);
  if (--openWindows == 0) glfwTerminate();
}

void GlfwWindow::FramebufferSize(int& width, int& height) const {
  width = height = 0;
  if (handle_) glfwGetFramebufferSize(handle_, &width, &height);
}

void GlfwWindow::WindowSize(int& width, int& height) const {
  width = height = 0;
  if (handle_) glfwGetWindowSize(handle_, &width, &height);
}

float GlfwWindow::Dpi() const {
  constexpr float fallback = 96;
  GLFWmonitor* monitor = handle_ ? glfwGetPrimaryMonitor() : nullptr;
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (!mode) return fallback;
  int widthMm = 0, heightMm = 0;
  glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
  if (widthMm <= 0) return fallback;
  // 1920 pixels across 508 mm, which is 20 inches, give 96.
  const float dpi = float(mode->width) / (float(widthMm) / 25.4f);
  // Some drivers report nonsense sizes (projectors, virtual screens).
  return dpi >= 50 && dpi <= 1000 ? dpi : fallback;
}

void GlfwWindow::SwapBuffers() {
  if (handle_) glfwSwapBuffers(handle_);
}

}  // namespace engine
