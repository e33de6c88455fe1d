#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// RGBA pictures made at run time (a screenshot, a generated picture), shared by id with the renderer.
class TextureStore {
 public:
  struct Texture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows bottom first
    std::uint32_t version = 0;       // bumped on every change so the renderer re-uploads
  };
  static int Create(int width, int height, std::vector<std::uint8_t> rgba);
  static void Update(int id, int width, int height, std::vector<std::uint8_t> rgba);
  static const Texture* Get(int id);
};

}  // namespace engine
