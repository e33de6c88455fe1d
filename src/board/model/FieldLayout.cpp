/*
 * Splits a layout text into lines and either turns them into a grid or tells why they don't make a
 * usable one. Parse accepts whatever it is given, so a text that needs checking goes through
 * FormatError separately.
 */
#include "board/model/FieldLayout.h"

#include <vector>

#include "data/GameConfig.h"

namespace Zellory {

namespace {

// The lines are views into the text, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Runs one past the end so that a last line without a line break is kept too. CR and LF each end
  // a line; in "11\r\n01" the LF finds an empty line and adds nothing.
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k < text.size() && text[k] != '\n' && text[k] != '\r') continue;
    if (k > start) lines.push_back(text.substr(start, k - start));
    start = k + 1;
  }
  return lines;
}

}  // namespace

// Short lines leave zeros, characters beyond the first line's length are ignored and anything but
// a digit becomes 0.
Grid<int> FieldLayout::Parse(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  const int height = lines.empty() ? 0 : static_cast<int>(lines.front().size());
  Grid<int> grid = MakeGrid<int>(static_cast<int>(lines.size()), height, 0);
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = 0; j < lines[i].size() && j < static_cast<std::size_t>(height); ++j) {
      const char c = lines[i][j];
      grid[i][j] = c >= '0' && c <= '9' ? c - '0' : 0;
    }
  return grid;
}

std::string FieldLayout::FormatError(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty()) return "the layout has no lines";
  if (lines.size() > static_cast<std::size_t>(GameConfig::maxWidth))
    return "the layout has " + std::to_string(lines.size()) + " lines, at most " +
           std::to_string(GameConfig::maxWidth) + " fit";
  const std::size_t height = lines.front().size();
  if (height > static_cast<std::size_t>(GameConfig::maxHeight))
    return "the layout's lines hold " + std::to_string(height) + " digits, at most " +
           std::to_string(GameConfig::maxHeight) + " fit";
  bool anyPosition = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only longer lines are refused; Parse fills up shorter ones with places that are no position.
    if (lines[i].size() > height) return "line " + std::to_string(i + 1) + " is longer than the first line";
    for (const char c : lines[i]) {
      if (c < '0' || c > '9') return "line " + std::to_string(i + 1) + " holds a character that is not a digit";
      anyPosition = anyPosition || c != '0';
    }
  }
  if (!anyPosition) return "the layout has no board position";
  return {};
}

}  // namespace Zellory
