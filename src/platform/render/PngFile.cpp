/*
 * Checks the picture size, turns the rows over, encodes to a temporary file and renames it to the
 * final path. Each failure returns false and leaves no temporary file behind.
 */
#include "platform/render/PngFile.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace engine {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // A negative width would turn into a huge std::size_t, so it counts as 0 here.
  const std::size_t row = std::size_t(width > 0 ? width : 0) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < row * std::size_t(height)) {
    Log::Error("PNG not written, bad picture size: " + path);
    return false;
  }
  std::vector<std::uint8_t> topFirst(row * std::size_t(height));
  // PNG rows run from the top, so output row 0 is the last input row, height - 1.
  for (int y = 0; y < height; ++y)
    std::memcpy(topFirst.data() + row * std::size_t(y), rgba.data() + row * std::size_t(height - 1 - y), row);
  // Next to the target, so the rename stays within one directory.
  const std::string temporary = path + ".tmp";
  if (!stbi_write_png(temporary.c_str(), width, height, 4, topFirst.data(), int(row))) {
    std::remove(temporary.c_str());
    Log::Error("PNG not written: " + path);
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    Log::Error("PNG not written, cannot replace: " + path);
    return false;
  }
  return true;
}

}  // namespace engine
