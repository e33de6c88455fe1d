// A bare GLFW + OpenGL ES 2 window that clears and swaps at 60 frames a second: the yardstick the
// window measurements compare the game with. Runs until the window is closed or the process is killed.
//   zellory_bare_window [--draw] [--sound]
// --draw also draws one blended, textured triangle through a one-line shader pair, the least any game
// draws (a software renderer compiles the shader and its pixel code, which costs start time and
// memory); --sound opens the default OpenAL device with a context, as any game with sound does.
#include <AL/al.h>
#include <AL/alc.h>
#include <GLES2/gl2.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

GLuint Shader(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

void SetUpTriangle() {
  const GLuint program = glCreateProgram();
  glAttachShader(program, Shader(GL_VERTEX_SHADER,
                                 "attribute vec2 p; varying vec2 uv; void main() { uv = p; "
                                 "gl_Position = vec4(p, 0.0, 1.0); }"));
  glAttachShader(program, Shader(GL_FRAGMENT_SHADER,
                                 "precision mediump float; varying vec2 uv; uniform sampler2D t; "
                                 "void main() { gl_FragColor = texture2D(t, uv); }"));
  glBindAttribLocation(program, 0, "p");
  glLinkProgram(program);
  glUseProgram(program);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const std::vector<unsigned char> pixels(64 * 64 * 4, 200);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void OpenSound() {
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context) std::fprintf(stderr, "no sound output\n");
  alcMakeContextCurrent(context);
}

}  // namespace

int main(int argc, char** argv) {
  bool draw = false, sound = false;
  for (int k = 1; k < argc; ++k) {
    draw = draw || std::strcmp(argv[k], "--draw") == 0;
    sound = sound || std::strcmp(argv[k], "--sound") == 0;
  }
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
  if (draw) SetUpTriangle();
  if (sound) OpenSound();
  const float triangle[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};
  const auto period = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  while (!glfwWindowShouldClose(window)) {
    glfwPollEvents();
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.0625f, 0.0625f, 0.08f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (draw) {
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, triangle);
      glEnableVertexAttribArray(0);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glfwSwapBuffers(window);
    next += period;
    std::this_thread::sleep_until(next);
  }
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
