/*
 * Keeps the pictures in one vector shared by the whole process, where an id is an index; entries
 * are never removed, so ids stay valid.
 */
#include "platform/render/TextureStore.h"

#include <utility>

namespace engine {
namespace {
std::vector<TextureStore::Texture>& textures() {
  static std::vector<TextureStore::Texture> t;
  return t;
}
}  // namespace

int TextureStore::Create(int width, int height, std::vector<std::uint8_t> rgba) {
  // The version starts at 1, so it already differs from a default Texture's 0.
  textures().push_back({width, height, std::move(rgba), 1});
  return int(textures().size()) - 1;
}

void TextureStore::Update(int id, int width, int height, std::vector<std::uint8_t> rgba) {
  if (id < 0 || id >= int(textures().size())) return;
  Texture& t = textures()[std::size_t(id)];
  t.width = width;
  t.height = height;
  t.rgba = std::move(rgba);
  ++t.version;
}

// The pointer holds only until the next Create, which may move the elements.
const TextureStore::Texture* TextureStore::Get(int id) {
  if (id < 0 || id >= int(textures().size())) return nullptr;
  return &textures()[std::size_t(id)];
}

}  // namespace engine
