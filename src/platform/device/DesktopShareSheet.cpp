/*
 * Records the share first, then copies the text and, when a picture path is given, opens that
 * file.
 */
#include "platform/device/DesktopShareSheet.h"

#include "platform/device/Clipboard.h"
#include "platform/device/Device.h"

namespace engine {

void DesktopShareSheet::Share(const std::string& text, const std::string& imagePath) {
  Record(text, imagePath);
  Clipboard::SetText(text);
  if (!imagePath.empty()) Device::OpenFile(imagePath);
}

}  // namespace engine
