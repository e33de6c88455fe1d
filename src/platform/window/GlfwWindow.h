#pragma once
#include <string>

struct GLFWwindow;

namespace engine {

// A desktop window with an OpenGL ES 2 context (GLX), current on the calling thread, vsync on.
// Opening fails softly (logged, isOpen() false) when there is no display or no such context.
class GlfwWindow {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    std::string title = "Zellory";
  };

  explicit GlfwWindow(const Options& options);
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  bool isOpen() const { return handle_ != nullptr; }
  GLFWwindow* handle() const { return handle_; }
  void FramebufferSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  // Pixels per inch of the monitor the window opens on; 96 when the monitor does not say.
  float Dpi() const;
  void SwapBuffers();

 private:
  GLFWwindow* handle_ = nullptr;
};

}  // namespace engine
