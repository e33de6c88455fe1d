#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace Zellory {

// Every active object of the scene as JSON: path of names, canvas position and size, text, colour
// and alpha, interactable.
class TreeDump {
 public:
  static nlohmann::json Json(engine::Engine& engine);
  static nlohmann::json Object(const engine::SceneObject& object);
};

}  // namespace Zellory
