#pragma once
#include <functional>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Zellory {

// A message over everything else with one button; the button runs `onOk` (which may end the
// program) and hides the message.
class NoticeScreen {
 public:
  static engine::SceneObject& Show(std::string_view messageId, std::function<void()> onOk = {});
};

}  // namespace Zellory
