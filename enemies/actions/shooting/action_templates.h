#pragma once

#include "engine/core/scene/scene_object.h"
#include "engine/fsm/object_value.h"

namespace game {

/// The root object of a template field: the object itself when the graph's file handed one over, else
/// the root of the template file its asset path names (loaded through the resource cache, which logs a
/// file that does not load). Null for an unset field.
engine::SceneObject* TemplateRootOf(const engine::fsm::ObjectValue& value);

/// The template root's first T (a `Projectile`, a `Doodad`, an `Npc`), or null.
template <class T>
T* TemplateComponentOf(const engine::fsm::ObjectValue& value) {
  engine::SceneObject* root = TemplateRootOf(value);
  return root != nullptr ? root->GetComponent<T>() : nullptr;
}

}  // namespace game
