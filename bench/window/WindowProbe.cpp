// Starts a program and reports, as one JSON line, how long it took until its window (found by title)
// was mapped and until that window showed a drawn frame (its centre pixel is no longer black).
// The program is left running, its output sent to the probe's standard error; its process id is part
// of the line.
//   zellory_window_probe TITLE COMMAND [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool HasTitle(Display* display, Window window, const char* title) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

bool ShowsFrame(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TITLE COMMAND [ARGS...]\n", argv[0]);
    return 2;
  }
  const char* title = argv[1];
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // windows may vanish while looked at

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    dup2(STDERR_FILENO, STDOUT_FILENO);  // whoever reads the probe's line must not wait for the program
    execvp(argv[2], argv + 2);
    std::perror("exec");
    _exit(127);
  }

  Window window = 0;
  double mapped = -1, shown = -1;
  while (shown < 0 && MillisecondsSince(start) < 20000) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !window && HasTitle(display, event.xmap.window, title)) {
        window = event.xmap.window;
        mapped = MillisecondsSince(start);
      }
    }
    if (window && ShowsFrame(display, window)) {
      shown = MillisecondsSince(start);
      break;
    }
    // Polls every half millisecond once the window is there, else waits for the next X event.
    timeval wait{0, 500};
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(display), &fds);
    select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
  }
  std::printf("{\"pid\": %d, \"mappedMs\": %.1f, \"shownMs\": %.1f}\n", int(pid), mapped, shown);
  XCloseDisplay(display);
  return shown < 0 ? 1 : 0;
}
