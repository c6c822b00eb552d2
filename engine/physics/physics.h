#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/quat.h"
#include "engine/core/math/vec3.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;

/// The physics queries and world settings of the current Engine. Every query takes a layer mask
/// (bit n = layer n; the layer matrix plays no part) and sees triggers unless told to ignore them;
/// sees every collider where its transform is now; never reports a collider that contains the
/// ray's origin (or that a cast shape overlaps at its start); and hits nothing for a zero or NaN
/// direction, a NaN origin or a length that is zero, negative or NaN. A direction with a z
/// component is a ray across the plane (a camera ray): it meets each collider in the plane z =
/// its centre z. Lists are filled in the caller's vector (cleared first), one hit per collider,
/// sorted by distance and, on ties, by the colliders' creation order.
class Physics {
public:
  /// World gravity in units per second squared; starts from the project settings.
  static Vec3 Gravity();
  static void SetGravity(Vec3 gravity);

  /// The nearest hit of a ray; false (and an empty hit) when nothing is hit.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = UNLIMITED_DISTANCE,
                      std::uint32_t layerMask = ALL_LAYERS, TriggerMode triggers = TriggerMode::Include);
  /// Whether a ray hits anything.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = UNLIMITED_DISTANCE,
                      std::uint32_t layerMask = ALL_LAYERS, TriggerMode triggers = TriggerMode::Include);
  /// Every collider the ray enters; returns the count.
  static int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                        float maxDistance = UNLIMITED_DISTANCE, std::uint32_t layerMask = ALL_LAYERS,
                        TriggerMode triggers = TriggerMode::Include);
  /// A ray against one collider, whatever its layer; a disabled collider gives no hit.
  static bool Raycast(const Collider& collider, Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance = UNLIMITED_DISTANCE);

  /// Each collider meeting the disc (touching counts), once, in creation order; returns the count.
  static int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& colliders,
                           std::uint32_t layerMask = ALL_LAYERS, TriggerMode triggers = TriggerMode::Include);
  /// Each collider meeting the box (half extents, turned by `orientation` about z).
  static int OverlapBox(Vec3 center, Vec3 halfExtents, std::vector<Collider*>& colliders, Quat orientation = {},
                        std::uint32_t layerMask = ALL_LAYERS, TriggerMode triggers = TriggerMode::Include);

  /// A disc swept along `direction`: the distance is the travel, the point lies on the collider hit.
  static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance = UNLIMITED_DISTANCE, std::uint32_t layerMask = ALL_LAYERS,
                         TriggerMode triggers = TriggerMode::Include);
  static int SphereCastAll(Vec3 origin, float radius, Vec3 direction, std::vector<RaycastHit>& hits,
                           float maxDistance = UNLIMITED_DISTANCE, std::uint32_t layerMask = ALL_LAYERS,
                           TriggerMode triggers = TriggerMode::Include);
  /// A box (half extents, turned by `orientation`) swept along `direction`.
  static bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation = {},
                      float maxDistance = UNLIMITED_DISTANCE, std::uint32_t layerMask = ALL_LAYERS,
                      TriggerMode triggers = TriggerMode::Include);
  static int BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, std::vector<RaycastHit>& hits,
                        Quat orientation = {}, float maxDistance = UNLIMITED_DISTANCE,
                        std::uint32_t layerMask = ALL_LAYERS, TriggerMode triggers = TriggerMode::Include);
};

}  // namespace engine
