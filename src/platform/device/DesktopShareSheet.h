#pragma once
#include "platform/device/ShareSheet.h"

namespace engine {

// Sharing on the desktop: the text goes to the clipboard and the picture opens in the desktop's
// image viewer, started without a shell like the links (nothing opens where links only record); the
// picture stays in its folder.
class DesktopShareSheet : public ShareSheet {
 public:
  void Share(const std::string& text, const std::string& imagePath) override;
};

}  // namespace engine
