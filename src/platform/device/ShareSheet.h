#pragma once
#include <string>
#include <vector>

namespace engine {

// Hands a text and a picture to the platform's way of sharing. The phone and browser builds show the
// system's share sheet; the desktop's stand-in is DesktopShareSheet.
class ShareSheet {
 public:
  struct Shared {
    std::string text;
    std::string imagePath;  // empty: the text alone
  };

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
