#pragma once
#include <array>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Zellory {

// Where the things drawn out of their screen's order go: the sorting layers from the back, and the
// place of each such thing. The screens' own canvases are on "Default": background -10, main 0,
// game 1, popups 10, share card 20.
struct SceneLayers {
  struct Place {
    std::string_view layer;
    int order;
  };
  static constexpr std::array<std::string_view, 2> names{"Default", "Effects"};
  static constexpr Place boardParticles{"Default", 2};  // over the board and its bar, under the popups
  static constexpr Place popupLabels{"Default", 3};     // the floating coins and the combo banner, over the bursts
  static constexpr Place flyingGift{"Effects", 0};      // over every screen, the raised buttons too

  static void Define();
  // Gives `o` a canvas of its own, placed by a LayerOrder (naming the layers first if need be).
  static void Put(engine::SceneObject& o, Place place);
};

}  // namespace Zellory
