/*
 * Looks for the hero with a row of parallel rays and turns the colliders of a subtree into
 * triggers. RaycastForQuib spreads the rays over the width, GetHits cuts each one off at terrain,
 * and GetClosestQuibHit picks the nearest of the collected hits.
 */
#include "core/base/layers/raycast_group.h"

#include <cmath>

#include "core/base/layers/quib_layers.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace game {

void RaycastGroup::Fields(engine::FieldSink& f) {
  f.Add("m_width", m_width);
  f.Add("m_deltaWidth", m_deltaWidth);
}

int RaycastGroup::RayCount() const {
  // Written as a negated comparison so that a NaN spacing also falls back to one ray.
  if (!(m_deltaWidth > 0.0f)) return 1;
  // The extra ray covers the far edge: width 1 and spacing 0.25 give 4 + 1 = 5 rays. With spacing
  // 0.3 there are also 5, and the last stands at 1.2, past the edge.
  return int(std::ceil(m_width / m_deltaWidth)) + 1;
}

void RaycastGroup::GetHits(engine::Vec3 origin, engine::Vec3 direction, std::vector<engine::RaycastHit>& hits) const {
  float reach = engine::UNLIMITED_DISTANCE;
  // The camera limits the terrain search only; when no terrain lies within reach, the search for
  // the hero is unlimited.
  if (engine::Camera* camera = engine::Camera::main().Get()) reach = 2.0f * camera->orthographicSize();
  engine::RaycastHit terrain;
  const float length = engine::Physics::Raycast(origin, direction, terrain, reach, QuibLayers::TERRAIN_MASK)
                           ? terrain.distance
                           : engine::UNLIMITED_DISTANCE;
  engine::Physics::RaycastAll(origin, direction, hits, length, QuibLayers::QUIB_CONTROLLER_MASK);
}

bool RaycastGroup::GetClosestQuibHit(const std::vector<std::vector<engine::RaycastHit>>& hitsPerRay,
                                     engine::RaycastHit& closest) {
  closest = engine::RaycastHit{};
  bool found = false;
  for (const std::vector<engine::RaycastHit>& hits : hitsPerRay)
    for (const engine::RaycastHit& h : hits)
      if (!found || h.distance < closest.distance) {
        closest = h;
        found = true;
      }
  return found;
}

bool RaycastGroup::RaycastForQuib(engine::RaycastHit& hit) {
  const int n = RayCount();
  // Resizing to an unchanged count keeps the inner lists and their storage from the previous call.
  m_hitsPerRay.resize(std::size_t(n));
  const engine::Transform& t = GetTransform();
  const engine::Vec3 right = t.Right();
  const engine::Vec3 up = t.Up();
  // The row starts half the width to the left, so it is centred on the object when the spacing
  // divides the width evenly.
  const engine::Vec3 first = t.Position() - right * (m_width * 0.5f);
  for (int i = 0; i < n; ++i) GetHits(first + right * (m_deltaWidth * float(i)), up, m_hitsPerRay[std::size_t(i)]);
  return GetClosestQuibHit(m_hitsPerRay, hit);
}

void PhysicsHelper::SetAllChildrenToTrigger(engine::Transform* transform) {
  if (transform == nullptr) return;
  std::vector<engine::Collider*> colliders;
  transform->Object().GetComponentsInChildren<engine::Collider>(colliders, true);
  for (engine::Collider* c : colliders) {
    // Convex is set before the trigger flag, so this loop never turns a non-convex mesh into a
    // trigger.
    if (auto* mesh = dynamic_cast<engine::MeshCollider*>(c)) mesh->SetConvex(true);
    c->SetIsTrigger(true);
  }
}

}  // namespace game
