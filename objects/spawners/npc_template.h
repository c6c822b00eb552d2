#pragma once

namespace engine {
class TemplateAsset;
}

namespace game {

class Doodad;

/// The enemy of an enemy template: the level object on its root, when the root also carries the enemy
/// contract; null for any other template.
Doodad* NpcOfTemplate(const engine::TemplateAsset* npcTemplate);

}  // namespace game
