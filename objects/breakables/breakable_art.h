#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class OvAnim;

/// A copy of the animation template `animTemplate` (its root carries an OvAnim) under `parent` (the
/// breakable's own object when null), at its origin and at scale 1. Without a template, or with one whose
/// root has no OvAnim, it warns naming `owner` and the template and gives null.
OvAnim* MakeBreakableArt(const engine::AssetRef<engine::TemplateAsset>& animTemplate, engine::SceneObject* parent,
                         engine::SceneObject& owner);

}  // namespace game
