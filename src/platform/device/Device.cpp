/*
 * Answers questions about the machine from environment variables, system files and the
 * preferences, and passes links and files to the desktop's opener. The facts are looked up again
 * on each call, with a fallback where the system gives no usable answer. The way out runs through
 * one shared Links record, which holds the opener, the links let through and the folder file links
 * must lie in. OpenURL checks a link, records it, then translates and launches it; file links are
 * refused until AllowFilesUnder has named a folder. Links has no lock, so its callers must not
 * overlap.
 */
#include "platform/device/Device.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/LinkOpener.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace engine {
namespace {

// Both views point at string literals, so the table can be constexpr and owns nothing.
struct Language {
  std::string_view code;
  std::string_view name;
};

// ISO 639-1 codes and the names the game's language choice uses (letters only).
constexpr std::array<Language, 47> languages{{
    {"af", "Afrikaans"},     {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"bs", "SerboCroatian"},
    {"ca", "Catalan"},       {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},    {"el", "Greek"},
    {"en", "English"},       {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},    {"fa", "Persian"},
    {"fi", "Finnish"},       {"fo", "Faroese"},   {"fr", "French"},     {"he", "Hebrew"},    {"hi", "Hindi"},
    {"hr", "SerboCroatian"}, {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"ms", "Malay"},
    {"nb", "Norwegian"},     {"nl", "Dutch"},     {"nn", "Norwegian"},  {"no", "Norwegian"}, {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},    {"sl", "Slovenian"},
    {"sr", "SerboCroatian"}, {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"zh", "Chinese"},
}};

// Changes ASCII letters alone, so the result does not depend on the C locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// A time-zone name from TZ or the system files: "Europe/Berlin", "UTC", "EST5EDT".
std::string ZoneName(std::string_view raw) {
  // Only the first line counts. For example ":/usr/share/zoneinfo/Europe/Berlin" loses its colon,
  // then everything through "zoneinfo/", which leaves "Europe/Berlin". A blank or control
  // character inside the name makes the whole result empty, and the caller then falls back.
  std::string name = Trimmed(raw.substr(0, raw.find('\n')));
  if (!name.empty() && name.front() == ':') name.erase(0, 1);
  if (const std::size_t at = name.find("zoneinfo/"); at != std::string::npos) name.erase(0, at + 9);
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return {};
  }
  return name;
}

// Matches exactly what NewDeviceId produces; capital digits are refused too, so a stored id in
// another form gets replaced.
bool IsDeviceId(std::string_view id) {
  if (id.size() != 32) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Drawn from the system's entropy, never from the game's seeded generator, so that making the id
// does not shift the game's random sequence.
std::string NewDeviceId() {
  std::array<std::uint32_t, 4> words{};
  try {
    std::random_device source;
    for (std::uint32_t& word : words) word = source();
  } catch (const std::exception& error) {
    Log::Warning(std::string("No system entropy for the device id: ") + error.what());
    // random_device throws when it has no source. The two clocks and the process id then stand in,
    // so that an id can still be made.
    std::seed_seq seeds{std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()),
                        std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()),
                        std::uint64_t(::getpid())};
    seeds.generate(words.begin(), words.end());
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string id;
  for (std::uint32_t word : words) {
    // Takes four bits at a time from the top, so each word gives eight digits with leading zeros
    // kept: 0x2a becomes "0000002a". Four words make the 32 digits IsDeviceId expects.
    for (int shift = 28; shift >= 0; shift -= 4) id.push_back(digits[(word >> shift) & 0xf]);
  }
  return id;
}

// Without a display xdg-open may start a console browser in the game's terminal, so links are
// then only recorded.
Device::Opener DefaultOpener() {
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!display) return {};
  return &LinkOpener::Launch;
}

// An empty opener means links are recorded but not launched; an empty fileFolder means no file
// link passes.
struct Links {
  Device::Opener opener = DefaultOpener();
  std::vector<std::string> opened;
  std::string fileFolder;
};

// `scheme` must be lower case, as only the letters of `url` are folded. The size test keeps the
// indexing in range and demands at least one character after "://".
bool SameScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size() + 3 || url.substr(scheme.size(), 3) != "://") return false;
  for (std::size_t k = 0; k < scheme.size(); ++k)
    if (Lower(url[k]) != scheme[k]) return false;
  return true;
}

// Built on the first call, so the display variables are read then and not again; later changes go
// through SetOpener.
Links& links() {
  static Links l;
  return l;
}

}  // namespace

// Compares only the part before the first separator: "de_DE.UTF-8" gives "de" and so "German",
// while "C" gives "c", which is not in the table, and so "English".
std::string Device::LanguageNameOf(std::string_view locale) {
  std::string code;
  for (const char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    code.push_back(Lower(c));
  }
  for (const Language& language : languages) {
    if (language.code == code) return std::string(language.name);
  }
  return "English";
}

// The first variable that is set and not empty decides, even if its language is unknown: LC_ALL=C
// gives "English" although LANG says de_DE.
std::string Device::systemLanguageName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return LanguageNameOf(value);
  }
  return "English";
}

std::string Device::deviceUniqueIdentifier() {
  std::string id = Preferences::GetString(deviceIdKey);
  // A missing or malformed stored value fails this test and is replaced below; a valid one is
  // returned unchanged, which keeps the id stable between runs.
  if (IsDeviceId(id)) return id;
  id = NewDeviceId();
  Preferences::SetString(deviceIdKey, id);
  return id;
}

std::string Device::deviceName() {
  std::array<char, 256> name{};
  // The array starts zeroed and its last byte is held back from the call, so the name stays
  // terminated even if it is cut short.
  if (::gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') {
    Log::Warning("The device has no host name");
    return "Unknown";
  }
  return name.data();
}

std::string Device::platformName() { return "Linux"; }

// Follows the kernel's link to the running binary, so the working directory does not matter. The
// error_code overload reports failure without throwing.
std::string Device::programFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

// A TZ that is set ends the search, even when empty or unusable, which gives "UTC". Otherwise
// /etc/timezone is tried, then the target of the /etc/localtime link; if that is a plain file,
// read_symlink fails and "UTC" remains.
std::string Device::timeZoneDisplayName() {
  if (const char* tz = std::getenv("TZ")) {
    const std::string name = ZoneName(tz);
    return name.empty() ? "UTC" : name;
  }
  if (Files::Exists("/etc/timezone")) {
    if (const auto text = Files::ReadText("/etc/timezone")) {
      if (std::string name = ZoneName(*text); !name.empty()) return name;
    }
  }
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", ec);
  if (!ec) {
    if (std::string name = ZoneName(target.string()); !name.empty()) return name;
  }
  return "UTC";
}

// Whatever follows "id=" is carried over as it stands, further parameters included. The prefix is
// matched case-sensitively, and other links come back unchanged.
std::string Device::DesktopLink(const std::string& url) {
  constexpr std::string_view store = "market://details?id=";
  if (!url.starts_with(store)) return url;
  std::string web = "https://play.google.com/store/apps/details?id=" + url.substr(store.size());
  Log::Info("No handler for store links on the desktop: opening " + web + " instead of " + url);
  return web;
}

bool Device::OpenURL(const std::string& url) {
  if (!LinkOpener::IsAllowed(url)) {
    Log::Warning("Refused to open a link of an unsupported kind: " + url);
    return false;
  }
  // A file link is one of the game's own pages: it must be there, in the folder of the pages.
  if (SameScheme(url, "file")) {
    const std::string_view encoded = std::string_view(url).substr(7, url.find('#') - 7);
    std::string path;
    for (std::size_t k = 0; k < encoded.size(); ++k) {
      // Both digits must lie inside the text; a '%' without two hexadecimal digits after it is
      // copied literally.
      if (encoded[k] == '%' && k + 2 < encoded.size() + 0 &&
          std::isxdigit(static_cast<unsigned char>(encoded[k + 1])) &&
          std::isxdigit(static_cast<unsigned char>(encoded[k + 2]))) {
        path.push_back(char(std::stoi(std::string(encoded.substr(k + 1, 2)), nullptr, 16)));
        k += 2;
      } else {
        path.push_back(encoded[k]);
      }
    }
    const std::string folder = links().fileFolder;
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    // Normalising first folds "..", so "/g/pages/../x" becomes "/g/x" and fails the prefix test.
    // The added slash keeps out siblings such as "/g/pages2/x".
    if (folder.empty() || !normal.starts_with(folder + "/") || !Files::Exists(normal)) {
      Log::Warning("Refused to open a file link that is not one of the game's pages: " + url);
      return false;
    }
  }
  Links& l = links();
  // Records the link as the caller gave it, before DesktopLink translates it, and also when no
  // opener is set.
  l.opened.push_back(url);
  if (l.opener) l.opener(DesktopLink(url));
  return true;
}

// Unlike OpenURL this adds nothing to OpenedLinks. True means the path was accepted, not that a
// viewer started.
bool Device::OpenFile(const std::string& path) {
  if (path.empty() || path.front() != '/' || !Files::Exists(path)) {
    Log::Warning("Refused to open a file that is not there: " + path);
    return false;
  }
  if (links().opener) links().opener(path);
  return true;
}

// Trailing slashes are dropped because OpenURL appends its own: "/g/pages/" is kept as "/g/pages".
// An empty folder shuts file links out again.
void Device::AllowFilesUnder(const std::string& folder) {
  links().fileFolder = folder.empty() ? folder : std::filesystem::path(folder).lexically_normal().string();
  while (links().fileFolder.size() > 1 && links().fileFolder.back() == '/') links().fileFolder.pop_back();
}

void Device::SetOpener(Opener opener) { links().opener = std::move(opener); }

const std::vector<std::string>& Device::OpenedLinks() { return links().opened; }

void Device::ClearOpenedLinks() { links().opened.clear(); }

}  // namespace engine
