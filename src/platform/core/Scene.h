#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// A template: a function that builds an object tree under `parent` and returns its root.
using Template = std::function<SceneObject&(SceneObject& parent)>;

// Owns the object tree and runs the component lifecycle.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene& Current();

  // The hidden root; objects without a parent hang below it.
  SceneObject& root() { return *root_; }
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A copy of a template. Lifecycle calls of the new components run when the whole tree is built.
  SceneObject& Instantiate(const Template& t, SceneObject* parent = nullptr);
  // Removes the object and its children at the end of the frame (or `delay` seconds later).
  void Destroy(SceneObject& object, float delay = 0);
  SceneObject* FindById(std::uint32_t id) const;
  // Object by path of names from the root ("Canvas/Board/Cell"), or the first object with that name.
  SceneObject* Find(std::string_view pathOrName) const;

  // While a build is open, components added to objects get their Awake and OnEnable calls only when
  // the outermost build closes, so a component can rely on the whole tree existing.
  class Build {
   public:
    explicit Build(Scene& s) : scene_(s) { ++scene_.building_; }
    ~Build() { scene_.EndBuild(); }
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;

   private:
    Scene& scene_;
  };

  // Frame steps, called by the engine.
  void RunStarts();
  void RunUpdates();
  void RunDelayedDestroys(double now);
  void FlushDestroys();
  // The game time at which the scene next needs a frame: `now` while Start calls or destructions are
  // waiting, else the earliest delayed destruction (infinity when there is none).
  double NextWork(double now) const;
  template <class F>
  void ForEachLiveComponent(F&& f) {
    for (std::size_t k = 0; k < live_.size(); ++k)
      if (Component* c = live_[k]) f(*c);
  }
  std::size_t objectCount() const { return byId_.size(); }

 private:
  friend class SceneObject;
  friend class Component;

  std::uint32_t Register(SceneObject& o);
  void Unregister(SceneObject& o);
  void Attached(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void DestroyNow(SceneObject& o);
  void CallDestroy(SceneObject& o);
  void EndBuild();
  void CompactLive();

  std::unique_ptr<SceneObject> root_;
  std::unordered_map<std::uint32_t, SceneObject*> byId_;
  std::uint32_t nextId_ = 1;
  std::vector<Component*> live_;
  std::size_t liveHoles_ = 0;
  int updating_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  int building_ = 0;
  std::vector<std::uint32_t> destroyQueue_;
  struct Delayed {
    std::uint32_t id;
    double due;
  };
  std::vector<Delayed> delayed_;
};

}  // namespace engine
