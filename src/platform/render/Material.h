#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Matrix4x4.h"

namespace engine {

// The named parameters an image hands to the program that draws it. The texture program reads the
// matrix "_Rotation", which it applies to the texture coordinates.
class Material {
 public:
  static constexpr std::string_view rotationProperty = "_Rotation";

  // Setting a property that is already there changes it in place, so a value set every frame
  // allocates nothing.
  void SetMatrix(std::string_view name, const Matrix4x4& value);
  const Matrix4x4* GetMatrix(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, Matrix4x4>> matrices_;
};

}  // namespace engine
