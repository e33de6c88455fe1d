#pragma once
#include <string>
#include <string_view>

namespace engine {

// Hands a link to the desktop's opener (xdg-open) without a shell: the link is one argument of the
// program, so nothing in it is interpreted. Only web, mail, store and file links are let through.
class LinkOpener {
 public:
  static bool IsAllowed(std::string_view url);
  // Starts the opener detached and returns at once; a failure to start it is logged.
  static void Launch(const std::string& url);
};

}  // namespace engine
