#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "tween/UITweenBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Zellory {

// Tints every image and text label on the object and its active children.
class UITweenColor : public UITweenBase {
 public:
  engine::Color from = engine::Color::White();
  engine::Color to = engine::Color::Clear();

  // Collects the graphics again on every activation.
  void Init() override;
  void ApplyValue() override;

 private:
  std::vector<engine::Image*> images;
  std::vector<engine::Text*> texts;
};

}  // namespace Zellory
