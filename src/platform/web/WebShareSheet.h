#pragma once
#include "platform/device/ShareSheet.h"

namespace engine {

// Sharing in the browser: the Web Share API with the picture as a file where the browser can share
// files, else the picture is downloaded and the text copied to the clipboard. The browser answers
// later; the back end reads the outcome between frames, so nothing waits.
class WebShareSheet final : public ShareSheet {
 public:
  // How a share ended, as the page reports it.
  enum class Outcome { None, Shared, Cancelled, Saved, SavedNotCopied };

  void Share(const std::string& text, const std::string& imagePath) override;
  // Logs the outcome of a share the browser has finished since the last call; a downloaded picture
  // is told to OnKept.
  static void Poll();
};

}  // namespace engine
