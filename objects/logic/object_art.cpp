/*
 * Creates an object's art under a given parent, or reports that a piece is missing.
 */
#include "objects/logic/object_art.h"

#include "core/doodads/doodad.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/anim/ov_anim.h"

namespace game {

engine::Ref<OvAnim> MakeObjectArt(OvAnim* artTemplate, engine::SceneObject* artParent, const std::string& warning,
                                 engine::SceneObject& owner) {
  if (artTemplate == nullptr || artParent == nullptr) {
    if (!warning.empty()) engine::Log::Warning(warning, &owner);
    return {};
  }
  // The result is also empty when the instance is not an OvAnim, so callers must test it.
  return engine::Ref<OvAnim>(dynamic_cast<OvAnim*>(Doodad::InstantiateAnim(artTemplate, &artParent->GetTransform())));
}

}  // namespace game
