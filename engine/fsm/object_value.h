#pragma once

#include <string>

#include "engine/core/scene/ref.h"

namespace engine::fsm {

/// What an object variable or field holds: a scene object (from the scene or template file that sets the
/// machine's variables, or set by code), or an asset named by its path relative to data/ (templates,
/// clips). Unset when both are empty.
struct ObjectValue {
  Ref<SceneObject> object;   // reads as null once the object is destroyed
  std::string asset;         // "templates/fx/Dust.json"

  bool IsEmpty() const { return object.Peek() == nullptr && asset.empty(); }
  bool operator==(const ObjectValue&) const = default;
};

}  // namespace engine::fsm
