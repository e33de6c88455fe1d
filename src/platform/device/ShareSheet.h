#pragma once
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"

namespace engine {

// Hands a text and a picture to the platform's way of sharing. The phone and browser builds show the
// system's share sheet; the desktop's stand-in is DesktopShareSheet.
class ShareSheet {
 public:
  struct Shared {
    std::string text;
    std::string imagePath;  // empty: the text alone
  };

  // A share whose picture the platform kept itself instead of handing it on: in `folder` (the
  // desktop), or among the browser's downloads, with the text copied or not.
  struct Kept {
    std::string folder;
    bool downloaded = false;
    bool textCopied = true;
  };
  static CallbackList<void(const Kept&)> OnKept;

  virtual ~ShareSheet() = default;
  virtual void Share(const std::string& text, const std::string& imagePath) = 0;

  // The sheet in use (the desktop's unless another is set); every share is recorded.
  static ShareSheet& Current();
  static void Use(ShareSheet* sheet);
  static const std::vector<Shared>& History();
  static void ClearHistory();

 protected:
  static void Record(const std::string& text, const std::string& imagePath);
};

}  // namespace engine
