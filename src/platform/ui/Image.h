#pragma once
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"

namespace engine {

class Image : public Graphic {
 public:
  const Picture& sprite() const { return sprite_; }
  void sprite(const Picture& p) { sprite_ = p; }
  // The drawing program's parameters: a "_Rotation" matrix turns a picture's texture.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  void Populate(DrawList& list, const Affine2& xf, Vec2 size, float alpha) const override;

 private:
  Picture sprite_{};
  Material material_;
};

}  // namespace engine
