#pragma once
#include <functional>
#include <string>

namespace engine {

// The desktop's clipboard. The window back end hands over its writer; without one (headless, tests)
// the text is only kept.
class Clipboard {
 public:
  using Writer = std::function<void(const std::string&)>;
  static void SetText(const std::string& text);
  static const std::string& Text();
  static void SetWriter(Writer writer);
};

}  // namespace engine
