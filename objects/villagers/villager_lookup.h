#pragma once

#include <optional>
#include <string>

#include "world/level/villager_data.h"

namespace engine {
class SceneObject;
}

namespace game {

class Doodad;
class OvAnim;

// What the lost and the found villagers share: their record in the villager table, its art, and
// whether the player has rescued them.

/// The row of the villager table for `id`, looked up once and then kept, found or not (the table
/// warns about an unknown id, and should say so once).
class CachedVillagerData {
public:
  const VillagerData* Get(const std::string& id);

private:
  std::optional<VillagerData> m_data;
  bool m_lookedUp = false;
};

/// The text parameter's string on `doodad`, or empty.
std::string VillagerIdOf(const Doodad& doodad);

/// A copy of the record's animation template at `parent`'s world pose, under it at local scale 1; its
/// animation, or null without record, template or parent.
OvAnim* InstantiateVillagerAnim(const VillagerData* data, engine::SceneObject* parent);

/// Whether the running level's statistics list `id` as rescued, else whether any saved level record
/// does; false without them.
bool VillagerRescuedAnywhere(const std::string& id);

}  // namespace game
