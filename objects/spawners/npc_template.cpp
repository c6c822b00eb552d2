/*
 * Finds the enemy on a template's root, giving null as soon as a link fails; the result is the
 * template's own object, not a copy.
 */
#include "objects/spawners/npc_template.h"

#include "core/contracts/i_npc.h"
#include "core/doodads/doodad.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/scene/scene_object.h"

namespace game {

Doodad* NpcOfTemplate(const engine::TemplateAsset* npcTemplate) {
  engine::SceneObject* root = npcTemplate != nullptr ? npcTemplate->Root() : nullptr;
  if (root == nullptr || root->GetComponent<INpc>() == nullptr) return nullptr;
  return root->GetComponent<Doodad>();
}

}  // namespace game
