/*
 * Maintains the object tree, in which a parent owns its children and an object owns its
 * components. An object is active in the hierarchy when its own switch and its parent's state are
 * both on and it is not destroyed; RefreshActive passes changes down and has the scene activate or
 * deactivate the components. Moving an object goes through Detach, which hands over ownership
 * without destroying it.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), id_(scene.Register(*this)), transform_(*this) {}

SceneObject::~SceneObject() {
  children_.clear();
  components_.clear();
  scene_.Unregister(*this);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the object's own switch changes; the result takes effect when
  // the parent becomes active.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyed_;
  // With no change here, the children already match, so the walk stops.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (std::size_t k = 0; k < components_.size(); ++k) {
    Component& c = *components_[k];
    // Components not yet awake are left to the scene, which activates them after their Awake.
    if (now && c.enabled_ && c.awoken_)
      scene_.Activate(c);
    else if (!now)
      scene_.Deactivate(c);
    if (activeInHierarchy_ != now) return;  // a callback changed this object's state again
  }
  for (std::size_t k = 0; k < children_.size(); ++k) children_[k]->RefreshActive(activeInHierarchy_);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  // The owner must be set before Attached, which may run Awake at once.
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_.Attached(ref);
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is moved out before the erase, which would otherwise delete this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (!newParent) newParent = &scene_.root();
  // Moving below itself or one of its descendants would cut the subtree off into a cycle.
  if (newParent == parent_ || newParent == this || newParent->IsDescendantOf(*this)) return;
  // World values are taken before the move, while the old parent still applies.
  const Vec3 worldPos = transform_.position();
  const Vec3 worldEuler = transform_.eulerAngles();
  const Vec3 worldScale = transform_.lossyScale();
  std::unique_ptr<SceneObject> self = Detach();
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  if (worldPositionStays) {
    transform_.position(worldPos);
    transform_.eulerAngles(worldEuler);
    const Vec3 ps = newParent->transform_.lossyScale();
    // World scale 6 under a parent scale of 2 gives local scale 3; under a parent scale of 0 it
    // stays 6.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.localScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  RefreshActive(newParent->activeInHierarchy_);
}

std::size_t SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t k = 0; k < siblings.size(); ++k)
    if (siblings[k].get() == this) return k;
  return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const std::size_t from = siblingIndex();
  // The list holds at least this object, so size minus one cannot wrap.
  index = std::min(index, siblings.size() - 1);
  std::unique_ptr<SceneObject> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + std::ptrdiff_t(from));
  // The index is the final position: moving A to 2 in A, B, C, D gives B, C, A, D.
  siblings.insert(siblings.begin() + std::ptrdiff_t(index), std::move(self));
}

void SceneObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

SceneObject& SceneObject::AddChild(std::string childName) {
  auto child = std::make_unique<SceneObject>(scene_, std::move(childName));
  SceneObject& ref = *child;
  ref.parent_ = this;
  // Copied directly, since the new child has no components to notify yet.
  ref.activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(child));
  return ref;
}

SceneObject* SceneObject::Find(std::string_view n) {
  // The object itself is tested first, then each child's subtree in sibling order.
  if (name_ == n) return this;
  for (auto& c : children_)
    if (SceneObject* f = c->Find(n)) return f;
  return nullptr;
}

std::string SceneObject::Path() const {
  // The root adds nothing, so Board below Canvas gives "Canvas/Board", the form Scene::Find
  // accepts.
  if (!parent_) return {};
  std::string up = parent_->Path();
  return up.empty() ? name_ : up + "/" + name_;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  // Starts at the parent, so an object is not its own descendant; SetParent tests that case
  // separately.
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

}  // namespace engine
