#include "economy/loot/loot_probes.h"

#include <cstdint>

#include "core/base/debug/draw_point.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {

/// How far past the struck surface the loot is put back, so it does not start the next step inside it.
constexpr float CLEARANCE = 0.0001f;
constexpr float DRAW_SECONDS = 0.1f;

}  // namespace

void LootProbe::Fields(engine::FieldSink& f) { f.Add("m_collisionLayers", m_collisionLayers); }

engine::Vec2 LootProbe::Edge(const engine::Collider& collider) const {
  const engine::Vec3 at = GetTransform().Position();
  return {at.x, at.y + Side() * collider.GetBounds().extents.y};
}

void LootProbe::FixedUpdate() {
  engine::Collider* collider = Object().GetComponent<engine::Collider>();
  if (collider == nullptr) return;
  const bool enabled = collider->IsEnabled();
  if (enabled != m_colliderEnabledLastFrame) {
    // Switched on or off since the last step (pooled, collected): its old edge says nothing of a fall.
    m_colliderEnabledLastFrame = enabled;
    return;
  }
  if (!enabled) return;
  const float halfHeight = collider->GetBounds().extents.y;
  const engine::Vec2 edge = Edge(*collider);
  const float travel = (edge.y - m_edgeLastFrame.y) * Side();   // positive when moving out past the edge
  if (travel > 0.0f) {
    const engine::Vec3 from{m_edgeLastFrame.x, m_edgeLastFrame.y, 0.0f};
    const engine::Vec3 delta{edge.x - m_edgeLastFrame.x, edge.y - m_edgeLastFrame.y, 0.0f};
    const float distance = delta.Length();
    engine::RaycastHit hit;
    if (distance > 0.0f && engine::Physics::Raycast(from, delta / distance, hit, distance,
                                                   static_cast<std::uint32_t>(m_collisionLayers))) {
      DrawPoint(hit.point, DRAW_SECONDS);
      engine::Vec3 at = GetTransform().Position();
      at.y = hit.point.y - Side() * (halfHeight + CLEARANCE);
      GetTransform().SetPosition(at);
      if (auto* body = Object().GetComponent<engine::Rigidbody>()) {
        if (!body->IsKinematic()) body->SetVelocity({});
        Settle(*body);
      }
    }
  }
  m_edgeLastFrame = Edge(*collider);
}

void LootProbe::UpdatePosition(engine::Vec2 currentWorldPosition) {
  GetTransform().SetPosition({currentWorldPosition.x, currentWorldPosition.y, 0.0f});
  if (const engine::Collider* collider = Object().GetComponent<engine::Collider>()) m_edgeLastFrame = Edge(*collider);
}

void DontFallThroughGround::Settle(engine::Rigidbody& body) { body.Sleep(); }

}  // namespace game
