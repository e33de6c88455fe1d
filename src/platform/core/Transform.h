#pragma once
#include "platform/core/Affine2.h"
#include "platform/core/Vec3.h"

namespace engine {

class SceneObject;

// Placement of a scene object: local position, Euler rotation (degrees; the z angle turns things on
// screen), scale, and the layout rectangle used by interface elements (anchors, pivot, size).
// The local position is the source of truth; the anchored position is derived from the parent's rectangle.
// A rectangle that changes its size or pivot moves its children with it, so each keeps its anchored
// position (a child anchored to the bottom edge stays on the bottom edge of a taller screen).
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void localPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void localEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 localScale() const { return localScale_; }
  void localScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;  // world position
  void position(Vec3 world);
  Vec3 eulerAngles() const;  // world rotation (x and y are carried but do not turn the drawing)
  void eulerAngles(Vec3 world);
  Vec3 lossyScale() const;

  // Layout rectangle.
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void pivot(Vec2 p);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void sizeDelta(Vec2 s);
  Vec2 anchoredPosition() const;
  void anchoredPosition(Vec2 p);
  Vec2 size() const;  // actual width and height
  // The rectangle in local units, relative to the object's origin: min corner and size.
  Vec2 rectMin() const;

  Affine2 LocalMatrix() const;
  Affine2 WorldMatrix() const;
  Vec2 WorldToLocal(Vec2 world) const;

 private:
  Vec2 AnchorReference() const;  // local position that anchoredPosition (0, 0) maps to
  Vec2 AnchorReferenceIn(Vec2 parentMin, Vec2 parentSize) const;
  // After this rectangle was (oldMin, oldSize): children, and theirs where they stretch, keep their anchored positions.
  void KeepChildrenAnchored(Vec2 oldMin, Vec2 oldSize);

  SceneObject& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
