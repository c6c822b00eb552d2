#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace engine::fsm {

/// What an object variable or field holds: a scene object (from the scene or template file that sets the
/// machine's variables, or set by code), or an asset named by its path relative to data/ (templates,
/// clips). Unset when both are empty.
struct ObjectValue {
  SceneObject* object = nullptr;   // ADAPTER: becomes engine::Ref<SceneObject> once the core's Ref lands
  std::string asset;               // "templates/fx/Dust.json"

  bool IsEmpty() const { return object == nullptr && asset.empty(); }
  bool operator==(const ObjectValue&) const = default;
};

}  // namespace engine::fsm
