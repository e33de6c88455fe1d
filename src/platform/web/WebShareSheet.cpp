/*
 * Hands a share to the page's script and later turns the answer it reports into a log line and,
 * for a downloaded picture, an OnKept event.
 */
#include "platform/web/WebShareSheet.h"

#include "platform/core/Log.h"

extern "C" {
void zellory_web_share(const char* text, const char* imagePath);
int zellory_web_share_outcome();
}

namespace engine {
namespace {

struct Said {
  WebShareSheet::Outcome outcome;
  LogLevel level;
  const char* text;
};

// None has no row, so a poll that finds no finished share logs nothing.
constexpr Said said[] = {
    {WebShareSheet::Outcome::Shared, LogLevel::Info, "Shared through the browser's share sheet"},
    {WebShareSheet::Outcome::Cancelled, LogLevel::Info, "The share sheet was closed without sharing"},
    {WebShareSheet::Outcome::Saved, LogLevel::Info, "The share picture was downloaded and the text copied"},
    {WebShareSheet::Outcome::SavedNotCopied, LogLevel::Warning,
     "The share picture was downloaded; the browser refused to copy the text"},
};

}  // namespace

void WebShareSheet::Share(const std::string& text, const std::string& imagePath) {
  Record(text, imagePath);
  zellory_web_share(text.c_str(), imagePath.c_str());
}

void WebShareSheet::Poll() {
  // The page's number is cast unchecked, so its codes must follow the order of Outcome: 0 is None,
  // 4 is SavedNotCopied.
  const auto outcome = Outcome(zellory_web_share_outcome());
  for (const Said& s : said)
    if (s.outcome == outcome) Log::Write(s.level, s.text);
  // Both outcomes mean a downloaded picture; the last value raised is true just when the text was
  // copied too.
  if (outcome == Outcome::Saved || outcome == Outcome::SavedNotCopied)
    OnKept.Raise({"", true, outcome == Outcome::Saved});
}

}  // namespace engine
