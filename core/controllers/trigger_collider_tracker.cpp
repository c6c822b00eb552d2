/*
 * Keeps the list of colliders now inside a trigger, filtered by a layer bit mask. Enter events
 * append, exit events remove, and each read first drops entries that ended without an exit event.
 */
#include "core/controllers/trigger_collider_tracker.h"

#include <algorithm>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void TriggerColliderTracker::Fields(engine::FieldSink& f) { f.Add("m_collisionLayerMask", m_collisionLayerMask); }

const std::vector<engine::Ref<engine::Collider>>& TriggerColliderTracker::thingsInTrigger() {
  std::erase_if(m_thingsInTrigger, [](const engine::Ref<engine::Collider>& r) {
    const engine::Collider* c = r.Get();
    return c == nullptr || !c->IsActiveAndEnabled();
  });
  return m_thingsInTrigger;
}

void TriggerColliderTracker::OnTriggerEnter(engine::Collider& other) {
  const int layer = other.Object().Layer();
  // The range test must come before the shift, which is undefined for a negative or too large
  // count. A mask of 5 accepts layers 0 and 2.
  if (layer < 0 || layer > 31 || (static_cast<unsigned>(m_collisionLayerMask) & (1u << layer)) == 0) return;
  m_thingsInTrigger.emplace_back(&other);
}

void TriggerColliderTracker::OnTriggerExit(engine::Collider& other) {
  const engine::Ref<engine::Collider> ref(&other);
  const auto it = std::find(m_thingsInTrigger.begin(), m_thingsInTrigger.end(), ref);
  if (it != m_thingsInTrigger.end()) m_thingsInTrigger.erase(it);
}

}  // namespace game
