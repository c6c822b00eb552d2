/*
 * Gates a state action's frame and physics-step updates behind the pause state and offers its
 * subclasses terrain tests on four sides. Subclasses put their work in the DoOn hooks, because
 * overriding the plain update methods would bypass the pause test. Every side test reads the
 * collider's current bounds and casts two short rays outward from the corners of that side.
 */
#include "objects/platforms/doodad_state_action.h"

#include "core/base/i_gameplay_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/machine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/events/pause_event.h"

namespace game {

// A subclass that overrides OnPrepare must call this one as well, or the machine is not told to
// handle physics steps.
void DoodadStateAction::OnPrepare() { Machine().SetHandlesPhysicsStep(true); }

void DoodadStateAction::OnUpdate() {
  if (!gameIsPaused()) DoOnUpdate();
}

void DoodadStateAction::OnFixedUpdate() {
  if (!gameIsPaused()) DoOnFixedUpdate();
}

bool DoodadStateAction::gameIsPaused() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  const IGameplayManager* m = manager.Get();
  return m != nullptr && m->pauseData().paused();
}

engine::Collider* DoodadStateAction::collider() const { return Owner().GetComponent<engine::Collider>(); }

bool DoodadStateAction::HitBoundary() {
  if (collider() == nullptr) return false;
  return HitAbove() || HitBelow() || HitLeft() || HitRight();
}

bool DoodadStateAction::Probe(float x0, float y0, float x1, float y1, float dx, float dy) {
  const engine::Collider* own = collider();
  if (own == nullptr) return false;
  const float z = own->GetBounds().center.z;
  for (const engine::Vec3 origin : {engine::Vec3{x0, y0, z}, engine::Vec3{x1, y1, z}}) {
    // m_hits is reused from ray to ray, so only the first n entries are read.
    const int n = engine::Physics::RaycastAll(origin, {dx, dy, 0.0f}, m_hits, PROBE_LENGTH, TERRAIN_MASK);
    // The rays start on the collider's own edges: a platform authored on the terrain layer must not
    // stop on itself.
    for (int i = 0; i < n; ++i)
      if (m_hits[std::size_t(i)].collider != own) return true;
  }
  return false;
}

bool DoodadStateAction::HitAbove() {
  const engine::Collider* c = collider();
  if (c == nullptr) return false;
  const engine::Bounds b = c->GetBounds();
  // A collider spanning x 2 to 4 with its top at y 5 sends rays up from (2, 5) and (4, 5); one hit
  // on either is enough.
  return Probe(b.Min().x, b.Max().y, b.Max().x, b.Max().y, 0, 1);
}

bool DoodadStateAction::HitBelow() {
  const engine::Collider* c = collider();
  if (c == nullptr) return false;
  const engine::Bounds b = c->GetBounds();
  return Probe(b.Min().x, b.Min().y, b.Max().x, b.Min().y, 0, -1);
}

bool DoodadStateAction::HitLeft() {
  const engine::Collider* c = collider();
  if (c == nullptr) return false;
  const engine::Bounds b = c->GetBounds();
  return Probe(b.Min().x, b.Max().y, b.Min().x, b.Min().y, -1, 0);
}

bool DoodadStateAction::HitRight() {
  const engine::Collider* c = collider();
  if (c == nullptr) return false;
  const engine::Bounds b = c->GetBounds();
  return Probe(b.Max().x, b.Max().y, b.Max().x, b.Min().y, 1, 0);
}

}  // namespace game
