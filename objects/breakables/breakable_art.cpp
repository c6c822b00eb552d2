/*
 * Finds the OvAnim at the root of a template asset and places a copy of it under the chosen
 * parent, giving null when a step comes up empty.
 */
#include "objects/breakables/breakable_art.h"

#include <string>

#include "core/doodads/doodad.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "presentation/anim/ov_anim.h"

namespace game {

OvAnim* MakeBreakableArt(const engine::AssetRef<engine::TemplateAsset>& animTemplate, engine::SceneObject* parent,
                         engine::SceneObject& owner) {
  const engine::TemplateAsset* asset = animTemplate.Get();
  engine::SceneObject* root = asset != nullptr ? asset->Root() : nullptr;
  OvAnim* templ = root != nullptr ? root->GetComponent<OvAnim>() : nullptr;
  if (templ == nullptr) {
    // An asset that is present but has no usable root adds its source name to the warning; with no
    // asset that part is an empty string.
    engine::Log::Warning(owner.Name() + " has no animation template with an OvAnim at its root" +
                             (asset != nullptr ? " (" + asset->SourceName() + ")" : std::string()) +
                             "; it shows nothing",
                         &owner);
    return nullptr;
  }
  engine::Transform& under = (parent != nullptr ? *parent : owner).GetTransform();
  auto* anim = dynamic_cast<OvAnim*>(Doodad::InstantiateAnim(templ, &under));
  // The cast gives null when the copy is no OvAnim, so callers have to check the result.
  if (anim != nullptr) anim->GetTransform().SetLocalPosition({0, 0, 0});
  return anim;
}

}  // namespace game
