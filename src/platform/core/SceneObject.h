#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Transform.h"

namespace engine {

class Component;
class Scene;

// A node of the scene: a name, a transform, ordered children and components.
// Objects are owned by their parent; handles from outside are plain references to objects that live
// as long as the scene, or ObjectRef where an object may be destroyed.
class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void name(std::string n) { name_ = std::move(n); }
  std::uint32_t id() const { return id_; }
  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t index) const { return *children_[index]; }
  // Moves this object under `newParent` (nullptr: the scene root), keeping its world placement when
  // `worldPositionStays`, else keeping its local values.
  void SetParent(SceneObject* newParent, bool worldPositionStays = true);
  std::size_t siblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Creates a child object (active) at the end of the children.
  SceneObject& AddChild(std::string name);
  // First descendant (depth first, this object included) with the name; nullptr if none.
  SceneObject* Find(std::string_view name);
  // Path of names from the scene root, joined with '/'.
  std::string Path() const;
  bool IsDescendantOf(const SceneObject& other) const;

  // Components.
  template <class T, class... A>
  T& AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t index) const { return *components_[index]; }

  bool destroyed() const { return destroyed_; }

 private:
  friend class Scene;

  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  std::unique_ptr<SceneObject> Detach();

  Scene& scene_;
  std::string name_;
  std::uint32_t id_;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
};

}  // namespace engine

#include "platform/core/Component.h"

namespace engine {

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *c;
  Attach(std::move(c));
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (const auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
