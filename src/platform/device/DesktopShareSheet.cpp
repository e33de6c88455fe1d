/*
 * Records and copies each share's text; given a picture, also opens it and raises OnKept with its
 * folder, whatever OpenFile returned.
 */
#include "platform/device/DesktopShareSheet.h"

#include <filesystem>

#include "platform/device/Clipboard.h"
#include "platform/device/Device.h"

namespace engine {

void DesktopShareSheet::Share(const std::string& text, const std::string& imagePath) {
  Record(text, imagePath);
  Clipboard::SetText(text);
  if (imagePath.empty()) return;
  Device::OpenFile(imagePath);
  OnKept.Raise({std::filesystem::path(imagePath).parent_path().string()});
}

}  // namespace engine
