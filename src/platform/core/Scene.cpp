/*
 * Drives components from Awake through OnEnable, Start and Update to OnDisable and OnDestroy.
 * Attached or the end of a build wakes them, Activate enters them in the live list and queues
 * their Start, and the frame steps work through these lists. Destruction is queued by object id
 * and carried out in FlushDestroys. Callbacks may add, disable or destroy components at any point,
 * so the lists are walked by index and removed entries are set to null instead of being erased.
 */
#include "platform/core/Scene.h"

#include <exception>
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TimedCalls.h"

namespace engine {
namespace {

Scene* current = nullptr;

template <class F>
void Guarded(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + what + " of '" + std::string(c.name()) + "': " + e.what());
  }
}

}  // namespace

Scene::Scene() {
  current = this;
  root_ = std::make_unique<SceneObject>(*this, "");
  // The root has no parent to take this state from, and AddChild copies it to new children.
  root_->activeInHierarchy_ = true;
}

Scene::~Scene() {
  // Deactivate and destroy properly first, so registries and listeners hear of every object leaving.
  for (std::size_t k = 0; k < root_->childCount(); ++k) {
    SceneObject& o = root_->child(k);
    o.destroyed_ = true;
    o.RefreshActive(false);
    CallDestroy(o);
  }
  // Done here because the objects unregister themselves from byId_, which as a later member would
  // be destroyed before root_.
  root_.reset();
  if (current == this) current = nullptr;
}

Scene& Scene::Current() { return *current; }

std::uint32_t Scene::Register(SceneObject& o) {
  // Ids count upwards and are not reused after Unregister, so a queued id of a deleted object
  // finds nothing instead of a different object.
  const std::uint32_t id = nextId_++;
  byId_[id] = &o;
  return id;
}

void Scene::Unregister(SceneObject& o) { byId_.erase(o.id()); }

SceneObject* Scene::FindById(std::uint32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

SceneObject* Scene::Find(std::string_view pathOrName) const {
  // A bare name is searched through the whole tree, depth first. A path is matched level by level
  // from the root, taking the first child of that name without going back to try a sibling.
  if (pathOrName.find('/') == std::string_view::npos) return root_->Find(pathOrName);
  SceneObject* at = root_.get();
  while (at && !pathOrName.empty()) {
    const std::size_t slash = pathOrName.find('/');
    const std::string_view part = pathOrName.substr(0, slash);
    SceneObject* next = nullptr;
    for (std::size_t k = 0; k < at->childCount(); ++k)
      if (at->child(k).name() == part) {
        next = &at->child(k);
        break;
      }
    at = next;
    pathOrName = slash == std::string_view::npos ? std::string_view{} : pathOrName.substr(slash + 1);
  }
  return at;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  return (parent ? *parent : *root_).AddChild(std::move(name));
}

SceneObject& Scene::Instantiate(const Template& t, SceneObject* parent) {
  Build build(*this);
  return t(parent ? *parent : *root_);
}

void Scene::Attached(Component& c) {
  if (building_ > 0) {
    pendingAwake_.push_back(&c);
    return;
  }
  c.awoken_ = true;
  Guarded(c, "Awake", [&] { c.Awake(); });
  if (c.object_->activeInHierarchy() && c.enabled_) Activate(c);
}

void Scene::EndBuild() {
  // An inner build leaves its components queued for the outermost one.
  if (--building_ > 0) return;
  // Awake for the whole tree first, then OnEnable, so that every component exists when any is enabled.
  for (std::size_t k = 0; k < pendingAwake_.size(); ++k) {
    Component* c = pendingAwake_[k];
    // An Awake that instantiates a template comes back into this method with the same list; this
    // test keeps Awake from running twice.
    if (!c || c->awoken_) continue;
    c->awoken_ = true;
    Guarded(*c, "Awake", [&] { c->Awake(); });
  }
  for (std::size_t k = 0; k < pendingAwake_.size(); ++k) {
    Component* c = pendingAwake_[k];
    if (c && c->object_->activeInHierarchy() && c->enabled_) Activate(*c);
  }
  pendingAwake_.clear();
}

void Scene::Activate(Component& c) {
  if (c.live_ || c.destroyed_ || !c.awoken_) return;
  // The state is complete before OnEnable runs, since that callback may disable the component
  // again.
  c.live_ = true;
  c.liveIndex_ = live_.size();
  live_.push_back(&c);
  if (!c.started_) pendingStart_.push_back(&c);
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Scene::Deactivate(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  // Leaving a hole keeps the other liveIndex_ values and any loop over live_ valid until
  // CompactLive.
  live_[c.liveIndex_] = nullptr;
  ++liveHoles_;
  RoutineScheduler::Current().StopAll(&c);
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::RunStarts() {
  // The size is read again on each turn, so components activated by a Start get their own Start in
  // this pass.
  for (std::size_t k = 0; k < pendingStart_.size(); ++k) {
    Component* c = pendingStart_[k];
    // Switching off and on before the first Start queues a component twice, hence the started_
    // test. One that is off now is dropped here and queued again by its next Activate.
    if (!c || !c->live_ || c->started_) continue;
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
  pendingStart_.clear();
}

void Scene::RunUpdates() {
  // Components activated by an Update are appended beyond n and wait for the next pass.
  const std::size_t n = live_.size();
  for (std::size_t k = 0; k < n; ++k) {
    Component* c = live_[k];
    if (c && c->started_) Guarded(*c, "Update", [&] { c->Update(); });
  }
}

void Scene::Destroy(SceneObject& object, float delay) {
  if (delay > 0) {
    delayed_.push_back({object.id(), GameTime::time() + double(delay)});
    return;
  }
  destroyQueue_.push_back(object.id());
}

void Scene::RunDelayedDestroys(double now) {
  std::size_t out = 0;
  // Entries still waiting are moved to the front in order. With due times 1, 5 and 2 at time 2,
  // the first and last are queued and the 5 moves to index 0.
  for (Delayed d : delayed_) {
    if (d.due <= now + 1e-9)
      destroyQueue_.push_back(d.id);
    else
      delayed_[out++] = d;
  }
  delayed_.resize(out);
}

void Scene::FlushDestroys() {
  // Destructions requested by OnDestroy join the queue and are handled in this same flush. An id
  // queued twice finds no object the second time.
  for (std::size_t k = 0; k < destroyQueue_.size(); ++k)
    if (SceneObject* o = FindById(destroyQueue_[k])) DestroyNow(*o);
  destroyQueue_.clear();
  CompactLive();
}

void Scene::DestroyNow(SceneObject& o) {
  if (&o == root_.get()) return;
  o.destroyed_ = true;
  // Deactivating first gives live components their OnDisable before OnDestroy; the subtree is
  // freed when owned goes out of scope.
  o.RefreshActive(false);
  CallDestroy(o);
  std::unique_ptr<SceneObject> owned = o.Detach();
}

void Scene::CallDestroy(SceneObject& o) {
  o.destroyed_ = true;
  for (std::size_t k = 0; k < o.components_.size(); ++k) {
    Component& c = *o.components_[k];
    if (c.destroyed_) continue;
    c.destroyed_ = true;
    RoutineScheduler::Current().StopAll(&c);
    TimedCalls::Current().CancelAll(&c);
    // The queues hold raw pointers, so entries are cleared before the component is freed.
    for (Component*& p : pendingStart_)
      if (p == &c) p = nullptr;
    for (Component*& p : pendingAwake_)
      if (p == &c) p = nullptr;
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    CallbackListBase::DropOwner(&c);
    // With multiple inheritance the complete object can start at a different address from its
    // Component part, so both addresses are dropped.
    CallbackListBase::DropOwner(dynamic_cast<const void*>(&c));
  }
  for (std::size_t k = 0; k < o.children_.size(); ++k) CallDestroy(*o.children_[k]);
}

void Scene::CompactLive() {
  // Waiting for 64 holes spreads the cost of the pass over many removals.
  if (liveHoles_ < 64) return;
  std::size_t out = 0;
  for (Component* c : live_)
    if (c) {
      c->liveIndex_ = out;
      live_[out++] = c;
    }
  live_.resize(out);
  liveHoles_ = 0;
}

}  // namespace engine
