#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/scene_object.h"

namespace game {

/// A live copy of `templ` under `parent` (none: the scene's root) at world `position`, with identity
/// local rotation and, with `unitScale`, unit local scale. Templates kept in a scene are stored inactive
/// so they do nothing themselves; the copy is switched on. Null when the copy fails (logged).
engine::SceneObject* SpawnCopy(const engine::SceneObject& templ, engine::Transform* parent, engine::Vec3 position,
                               bool unitScale);

}  // namespace game
