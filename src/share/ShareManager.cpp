/*
 * Looks for the picture once, so the log line and what the share sheet receives agree.
 */
#include "share/ShareManager.h"

#include "platform/core/Log.h"
#include "platform/device/ShareSheet.h"
#include "platform/storage/Files.h"

namespace Zellory {

void ShareManager::ShareImage(const std::string& imagePath, const std::string& message,
                              const SingleButton::CallbackDelegate& callback) {
  const bool exists = engine::Files::Exists(imagePath);
  engine::Log::Info(std::string("File exist : ") + (exists ? "True" : "False"));
  // An empty path means no picture, so a missing file still lets the text go out.
  engine::ShareSheet::Current().Share(message + "\n", exists ? imagePath : std::string());
  // The default callback is empty, and calling an empty std::function throws.
  if (callback) callback();
}

}  // namespace Zellory
