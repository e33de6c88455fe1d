/*
 * Keeps matrices in a vector searched by name; adding a new name may move them, so a pointer from
 * GetMatrix should not be held across that.
 */
#include "platform/render/Material.h"

namespace engine {

void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
  for (auto& [key, matrix] : matrices_)
    if (key == name) {
      matrix = value;
      return;
    }
  matrices_.emplace_back(std::string(name), value);
}

const Matrix4x4* Material::GetMatrix(std::string_view name) const {
  for (const auto& [key, matrix] : matrices_)
    if (key == name) return &matrix;
  return nullptr;
}

}  // namespace engine
