#pragma once
#include "platform/ui/Graphic.h"

namespace engine {

// Shows a whole texture from the TextureStore.
class RawImage : public Graphic {
 public:
  int texture = -1;
  void Populate(DrawList& list, const Affine2& xf, Vec2 size, float alpha) const override;
};

}  // namespace engine
