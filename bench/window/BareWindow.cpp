// A bare GLFW + OpenGL ES 2 window that clears and swaps at 60 frames a second: the yardstick the
// window measurements compare the game with. Runs until the window is closed or the process is killed.
#include <GLES2/gl2.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main() {
  if (!glfwInit()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  GLFWwindow* window = glfwCreateWindow(540, 960, "Bare window", nullptr, nullptr);
  if (!window) {
    std::fprintf(stderr, "no OpenGL ES 2 context\n");
    glfwTerminate();
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  const auto period = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  while (!glfwWindowShouldClose(window)) {
    glfwPollEvents();
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.0625f, 0.0625f, 0.08f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    next += period;
    std::this_thread::sleep_until(next);
  }
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
