#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG encoding of RGBA pictures; needs no graphics context.
class PngFile {
 public:
  // Writes `rgba` (rows bottom first, as the framebuffer and TextureStore keep them) to `path`.
  // The file appears whole or not at all (temporary file, then rename); failures are logged.
  static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
