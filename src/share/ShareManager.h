#pragma once
#include <string>
#include <string_view>

#include "buttons/SingleButton.h"

namespace Zellory {

// Hands the share text and the card picture to the platform's share sheet.
class ShareManager {
 public:
  ShareManager() = delete;

  static constexpr std::string_view shareText = "share.message";  // "I've scored {0} points ..."

  // Shares `message` with a line feed, and the picture when the file exists; then calls `callback`.
  static void ShareImage(const std::string& imagePath, const std::string& message,
                         const SingleButton::CallbackDelegate& callback = {});
};

}  // namespace Zellory
