/*
 * Computes world placement and layout rectangles on demand by walking up the parent chain; no
 * result is cached. Setters turn world or anchored values back into the stored local ones. A
 * change of anchors, pivot or size records the old rectangle first, then writes the fields, then
 * hands the old rectangle to KeepChildrenAnchored, which shifts the children to suit.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Affine2 Transform::LocalMatrix() const { return Affine2::Trs(localPosition_.xy(), localEuler_.z, localScale_.xy()); }

Affine2 Transform::WorldMatrix() const {
  const Transform* p = parent();
  return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return localPosition_;
  const Vec2 w = p->WorldMatrix().Apply(localPosition_.xy());
  // Depth only adds up along the chain, untouched by the parents' scale: a parent at z 2 and a
  // local z of 3 give 5.
  return {w.x, w.y, p->position().z + localPosition_.z};
}

void Transform::position(Vec3 world) {
  const Transform* p = parent();
  if (!p) {
    localPosition_ = world;
    return;
  }
  const Vec2 l = p->WorldMatrix().Inverse().Apply(world.xy());
  localPosition_ = {l.x, l.y, world.z - p->position().z};
}

Vec3 Transform::eulerAngles() const {
  const Transform* p = parent();
  // Angles are summed without wrapping: 350 in the parent and 20 here give 370.
  return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::eulerAngles(Vec3 world) {
  const Transform* p = parent();
  localEuler_ = p ? world - p->eulerAngles() : world;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (!p) return localScale_;
  const Vec3 ps = p->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vec2 Transform::WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

void Transform::SetAnchors(Vec2 min, Vec2 max) {
  // Must be read before the anchors change, since it is measured from them. With a parent 200 wide
  // and centred, moving both x anchors from 0.5 to 0 moves the reference from 0 to -100, so an
  // anchored x of 10 turns local x from 10 into -90.
  const Vec2 anchored = anchoredPosition();
  const Vec2 oldMin = rectMin(), oldSize = size();
  anchorMin_ = min;
  anchorMax_ = max;
  anchoredPosition(anchored);
  KeepChildrenAnchored(oldMin, oldSize);
}

void Transform::pivot(Vec2 p) {
  if (p == pivot_) return;
  const Vec2 oldMin = rectMin(), oldSize = size();
  pivot_ = p;
  KeepChildrenAnchored(oldMin, oldSize);
}

void Transform::sizeDelta(Vec2 s) {
  if (s == sizeDelta_) return;
  const Vec2 oldMin = rectMin(), oldSize = size();
  sizeDelta_ = s;
  KeepChildrenAnchored(oldMin, oldSize);
}

void Transform::KeepChildrenAnchored(Vec2 oldMin, Vec2 oldSize) {
  const Vec2 newMin = rectMin(), newSize = size();
  if (newMin == oldMin && newSize == oldSize) return;
  for (std::size_t k = 0; k < owner_.childCount(); ++k) {
    Transform& child = owner_.child(k).transform();
    const Vec2 shift = child.AnchorReferenceIn(newMin, newSize) - child.AnchorReferenceIn(oldMin, oldSize);
    child.localPosition_.x += shift.x;
    child.localPosition_.y += shift.y;
    // child.size() would already use the new parent size, so the old one is rebuilt from oldSize.
    // A child whose anchors coincide gets its unchanged sizeDelta_ here, and the recursion ends
    // there.
    const Vec2 childOldSize = Vec2::Scale(oldSize, child.anchorMax_ - child.anchorMin_) + child.sizeDelta_;
    child.KeepChildrenAnchored(-Vec2::Scale(child.pivot_, childOldSize), childOldSize);
  }
}

Vec2 Transform::size() const {
  const Transform* p = parent();
  const Vec2 parentSize = p ? p->size() : Vec2{};
  // A parent 200 wide with anchors 0.25 and 0.75 and a sizeDelta of 10 gives 110; without a parent
  // the size is sizeDelta_ alone.
  return Vec2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Vec2 Transform::rectMin() const { return -Vec2::Scale(pivot_, size()); }

Vec2 Transform::AnchorReference() const {
  const Transform* p = parent();
  return p ? AnchorReferenceIn(p->rectMin(), p->size()) : Vec2{};
}

Vec2 Transform::AnchorReferenceIn(Vec2 parentMin, Vec2 parentSize) const {
  const Vec2 amin = parentMin + Vec2::Scale(anchorMin_, parentSize);
  const Vec2 amax = parentMin + Vec2::Scale(anchorMax_, parentSize);
  return amin + Vec2::Scale(amax - amin, pivot_);
}

Vec2 Transform::anchoredPosition() const { return localPosition_.xy() - AnchorReference(); }

void Transform::anchoredPosition(Vec2 p) {
  const Vec2 l = AnchorReference() + p;
  localPosition_.x = l.x;
  localPosition_.y = l.y;
}

}  // namespace engine
