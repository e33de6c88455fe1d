/*
 * A graphic that keeps its own copy of a picture and turns it into draw items in Populate.
 */
#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"

namespace engine {

class Image : public Graphic {
 public:
  const Picture& sprite() const { return sprite_; }
  void sprite(const Picture& p) { sprite_ = p; }

  void Populate(DrawList& list, const Affine2& xf, Vec2 size, float alpha) const override;

 private:
  Picture sprite_{};
};

}  // namespace engine
