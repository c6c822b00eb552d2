/*
 * Casts rays from a sphere's centre along its transform's axes to find what lies just beyond its
 * surface. The four Hit probes share Ray and give yes or no, while GetBottomHits returns the hits
 * themselves.
 */
#include "core/controllers/i_sphere.h"

#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"

namespace game {
namespace {

engine::Vec3 Centre(const ISphere& s) {
  const engine::Vec2 c = s.transform().Position().XY() + s.center();
  return {c.x, c.y, 0.0f};
}

// The length counts from the centre: radius 0.5 and distance 0.001 give a ray of 0.501, reaching
// 0.001 past the surface. Dropping z keeps the ray in the z = 0 plane.
bool Ray(const ISphere& s, engine::Vec3 direction, float distance, int mask) {
  direction.z = 0.0f;
  return engine::Physics::Raycast(Centre(s), direction, s.radius() + distance, static_cast<std::uint32_t>(mask));
}

}  // namespace

bool SphereHelper::HitAbove(const ISphere& s, float distance, int mask) { return Ray(s, s.transform().Up(), distance, mask); }
bool SphereHelper::HitBelow(const ISphere& s, float distance, int mask) { return Ray(s, -s.transform().Up(), distance, mask); }
bool SphereHelper::HitRight(const ISphere& s, float distance, int mask) { return Ray(s, s.transform().Right(), distance, mask); }
bool SphereHelper::HitLeft(const ISphere& s, float distance, int mask) { return Ray(s, -s.transform().Right(), distance, mask); }

std::vector<engine::RaycastHit> SphereHelper::GetBottomHits(const ISphere& s, float distance, int mask) {
  std::vector<engine::RaycastHit> hits;
  engine::Vec3 down = -s.transform().Up();
  down.z = 0.0f;
  engine::Physics::RaycastAll(Centre(s), down, hits, s.radius() + distance, static_cast<std::uint32_t>(mask));
  return hits;
}

}  // namespace game
