/*
 * Looks for a push block by running the controller's side probe and then filtering its hits by
 * component. A controller that is gone yields an empty hit list, so the search ends with null.
 */
#include "hero/push_block_finder.h"

#include "core/controllers/base_controller.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "hero/i_push_block.h"

namespace game {

PushBlockFinder::PushBlockFinder(BaseController& controller) : m_controller(controller) {}

std::vector<engine::RaycastHit> PushBlockFinder::GetFrontHits(bool facingRight, float extraDistance) const {
  const BaseController* c = m_controller.Get();
  if (c == nullptr) return {};
  return facingRight ? c->GetRightHits(extraDistance, PUSH_BLOCK_MASK) : c->GetLeftHits(extraDistance, PUSH_BLOCK_MASK);
}

IPushBlock* PushBlockFinder::GetPushableBlock(bool facingRight) const {
  for (const engine::RaycastHit& hit : GetFrontHits(facingRight, m_distanceToCheck)) {
    if (hit.collider == nullptr) continue;
    IPushBlock* block = hit.collider->Object().GetComponent<IPushBlock>();
    // A disabled block does not end the search; a later hit may still carry an enabled one.
    if (block != nullptr && block->enabled()) return block;
  }
  return nullptr;
}

}  // namespace game
