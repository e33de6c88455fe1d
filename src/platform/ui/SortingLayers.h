#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, drawn in the order given (the first at the back). "Default" is always
// there; a canvas on a layer that was never named draws on "Default".
class SortingLayers {
 public:
  SortingLayers() = delete;

  static constexpr std::string_view defaultLayer = "Default";

  // Names the layers from the back to the front; "Default" is put first when the list lacks it.
  static void Define(std::span<const std::string_view> names);
  static int Index(std::string_view name);
  static bool Exists(std::string_view name);

 private:
  static std::vector<std::string>& names();
};

}  // namespace engine
