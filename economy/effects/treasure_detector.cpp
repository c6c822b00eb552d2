/*
 * Searches around the hero in each update while the detector is active, and mirrors the result in
 * the pop-up.
 */
#include "economy/effects/treasure_detector.h"

#include <vector>

#include "core/contracts/i_quib.h"
#include "economy/effects/pixel_config.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "world/contracts/i_treasure_chest.h"

namespace game {

int TreasureDetector::CountUnopenedChestsNearQuib() {
  IQuib* quib = IQuib::instance();
  // Without a hero nothing counts as near, so Update hides the pop-up.
  if (quib == nullptr) return 0;
  thread_local std::vector<engine::Collider*> colliders;
  engine::Physics::OverlapSphere(quib->quibTransform().Position(), PixelConfig::ITEM_TREASURE_DETECTOR_RADIUS, colliders);
  int count = 0;
  for (engine::Collider* collider : colliders) {
    const ITreasureChest* chest = collider->Object().GetComponent<ITreasureChest>();
    if (chest != nullptr && !chest->isOpened()) ++count;
  }
  return count;
}

void TreasureDetector::Update() {
  if (!m_detectorActive) return;
  const bool found = CountUnopenedChestsNearQuib() > 0;
  // The pop-up still holds the previous update's result here. Setting it before this test would
  // make detecting() true already, and the sound would not play.
  if (found && !detecting()) PlayDetectedSound();
  SetDetecting(found);
}

}  // namespace game
