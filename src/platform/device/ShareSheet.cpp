/*
 * Keeps the process's current share sheet and the history of shares, both built on first use;
 * sheets add to the history by calling Record.
 */
#include "platform/device/ShareSheet.h"

#include "platform/device/DesktopShareSheet.h"

namespace engine {
namespace {

struct Sheets {
  DesktopShareSheet desktop;
  ShareSheet* current = &desktop;
  std::vector<ShareSheet::Shared> history;
};

Sheets& sheets() {
  static Sheets s;
  return s;
}

}  // namespace

CallbackList<void(const ShareSheet::Kept&)> ShareSheet::OnKept;

ShareSheet& ShareSheet::Current() { return *sheets().current; }

// The sheet is not owned, so it must outlive its use; null brings back the desktop's.
void ShareSheet::Use(ShareSheet* sheet) { sheets().current = sheet ? sheet : &sheets().desktop; }

const std::vector<ShareSheet::Shared>& ShareSheet::History() { return sheets().history; }

void ShareSheet::ClearHistory() { sheets().history.clear(); }

void ShareSheet::Record(const std::string& text, const std::string& imagePath) {
  sheets().history.push_back({text, imagePath});
}

}  // namespace engine
