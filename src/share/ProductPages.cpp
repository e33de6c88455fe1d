/*
 * Joins page names to one shared base address, a function-local static that starts empty, so Link
 * gives an empty string until Base has been set. DesktopBase only returns a file link to the
 * folder DesktopFolder picks; a caller has to pass it to Base for Link to use it.
 */
#include "share/ProductPages.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/device/Device.h"

namespace Zellory {

std::string& ProductPages::base() {
  static std::string b;
  return b;
}

void ProductPages::Base(std::string link) {
  // "site/app" becomes "site/app/"; an empty link stays empty, which Link reads as no place known.
  if (!link.empty() && link.back() != '/') link.push_back('/');
  base() = std::move(link);
}

const std::string& ProductPages::Base() { return base(); }

std::string ProductPages::Link(std::string_view page) {
  return base().empty() ? std::string() : base() + std::string(page);
}

std::string ProductPages::DesktopFolder() {
  std::string folder = ZELLORY_PAGES_DIR;
  const std::string program = engine::Device::programFolder();
  if (!program.empty()) {
    const std::filesystem::path installed = std::filesystem::path(program) / "../share/zellory/pages";
    std::error_code error;
    // With an error_code a failed lookup counts as false instead of throwing, and the build's
    // folder stays.
    if (std::filesystem::is_directory(installed, error)) folder = installed.lexically_normal().string();
  }
  return folder;
}

std::string ProductPages::DesktopBase() {
  const std::string folder = DesktopFolder();
  std::string link = "file://";
  // "/a b#1" gives "/a%20b%231"; a raw '#' would start the fragment and cut the path.
  for (const char c : folder) {
    if (c == ' ')
      link += "%20";
    else if (c == '#')
      link += "%23";
    else if (c == '%')
      link += "%25";
    else
      link.push_back(c);
  }
  return link + "/";
}

}  // namespace Zellory
