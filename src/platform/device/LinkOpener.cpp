#include "platform/device/LinkOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 5> allowedSchemes{"http", "https", "mailto", "market", "file"};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const char c = a[k] >= 'A' && a[k] <= 'Z' ? char(a[k] - 'A' + 'a') : a[k];
    if (c != b[k]) return false;
  }
  return true;
}

}  // namespace

bool LinkOpener::IsAllowed(std::string_view url) {
  for (const char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view scheme = url.substr(0, colon);
  for (const std::string_view allowed : allowedSchemes) {
    if (SameLetters(scheme, allowed)) return true;
  }
  return false;
}

void LinkOpener::Launch(const std::string& url) {
  // Everything the children need is made before forking: between fork and exec only
  // async-signal-safe calls are allowed.
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    Log::Error(std::string("Could not open a link: ") + std::strerror(errno));
    return;
  }

  // Two forks: the middle child exits at once and is reaped here, so the opener is adopted by
  // init and never becomes a zombie of the game.
  const pid_t middle = ::fork();
  if (middle < 0) {
    const int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    Log::Error(std::string("Could not open a link: ") + std::strerror(error));
    return;
  }
  if (middle == 0) {
    ::close(report[0]);
    ::setsid();
    const pid_t opener = ::fork();
    if (opener == 0) {
      const int devNull = ::open("/dev/null", O_RDWR);
      if (devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
      }
      ::execvp(program, argv);
      const int error = errno;
      [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    if (opener < 0) {
      const int error = errno;
      [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
    }
    ::_exit(0);
  }

  ::close(report[1]);
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec, or carries the reason it failed.
  int error = 0;
  ssize_t got;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == sizeof error) Log::Error(std::string("Could not start xdg-open: ") + std::strerror(error));
}

}  // namespace engine
