#pragma once

#include <string>

#include "engine/core/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class OvAnim;

/// The art of a plate or a shooter: a copy of `artTemplate` at `artParent`'s pose, under it at local scale 1.
/// With either missing it logs `warning` on `owner` (nothing when the warning is empty) and gives none:
/// the object then works without pictures.
engine::Ref<OvAnim> MakeObjectArt(OvAnim* artTemplate, engine::SceneObject* artParent, const std::string& warning,
                                 engine::SceneObject& owner);

}  // namespace game
