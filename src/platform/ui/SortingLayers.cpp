/*
 * Keeps one shared list of layer names, in which a layer's position is its drawing order.
 */
#include "platform/ui/SortingLayers.h"

#include <algorithm>

namespace engine {

std::vector<std::string>& SortingLayers::names() {
  // Built on first use, so lookups work before Define is called.
  static std::vector<std::string> layers{std::string(defaultLayer)};
  return layers;
}

void SortingLayers::Define(std::span<const std::string_view> layers) {
  std::vector<std::string>& all = names();
  all.assign(layers.begin(), layers.end());
  // Given A and B, the list becomes Default 0, A 1, B 2.
  if (std::find(all.begin(), all.end(), defaultLayer) == all.end()) all.insert(all.begin(), std::string(defaultLayer));
}

int SortingLayers::Index(std::string_view name) {
  const std::vector<std::string>& all = names();
  auto at = std::find(all.begin(), all.end(), name);
  // Define keeps Default in the list, so this second search finds it.
  if (at == all.end()) at = std::find(all.begin(), all.end(), defaultLayer);
  return int(at - all.begin());
}

bool SortingLayers::Exists(std::string_view name) {
  const std::vector<std::string>& all = names();
  return std::find(all.begin(), all.end(), name) != all.end();
}

}  // namespace engine
