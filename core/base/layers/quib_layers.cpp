/*
 * Assigns a layer to a whole object subtree and tells whether a layer number belongs to the enemy
 * side.
 */
#include "core/base/layers/quib_layers.h"

#include <string>

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {

void QuibLayers::SetAllChildrenToLayer(engine::Transform* parent, int layer) {
  if (parent == nullptr) return;
  parent->Object().SetLayerRecursively(layer, true);
}

bool QuibLayers::IsEnemy(int layer) {
  // Expects an index, not a mask: 17 passes, while its mask bit 1 << 17 = 131072 is reported as
  // out of range.
  if (layer < 0 || layer > 31) {
    engine::Log::Error(RealTimeText() + " Layer index " + std::to_string(layer) +
                       " is out of the proper range 0..31.");
    return false;
  }
  return layer == _enemyHitBoxes || layer == _enemyAttackColliders || layer == _enemyCharacterControllers;
}

}  // namespace game
