/*
 * Resolves a template field in a fixed order: a live object wins, an empty path gives null, and
 * only then is the file loaded.
 */
#include "enemies/actions/shooting/action_templates.h"

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"

namespace game {

engine::SceneObject* TemplateRootOf(const engine::fsm::ObjectValue& value) {
  if (engine::SceneObject* object = value.object.Get()) return object;
  if (value.asset.empty()) return nullptr;
  const engine::AssetRef<engine::TemplateAsset> asset =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(value.asset);
  return asset ? asset->Root() : nullptr;
}

}  // namespace game
