#pragma once

#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/physics/physics_types.h"

namespace game {

class ICapsule;
class ICharacterController;

/// One upright capsule as the probes see it: centre, axes, height, radius and the two end-circle centres.
/// The engine has no capsule character controller, so both kinds of capsule (an engine-style capsule
/// given by its pose and size, and an ICapsule controller) are described this way.
struct CapsuleShape {
  engine::Vec3 centre{};
  engine::Vec3 up{0, 1, 0};
  engine::Vec3 right{1, 0, 0};
  float height = 0.0f;  // the full height used by the probes
  float radius = 0.0f;
  engine::Vec3 top{};     // centre of the upper end circle
  engine::Vec3 bottom{};  // centre of the lower end circle
};

/// Ray probes around an upright capsule, the counterpart of the box probes. The hit lists fill a caller's
/// buffer (cleared first, its capacity kept), so a caller that keeps one probes without allocating.
/// Probe lengths carry a fixed reach of 0.0505 beyond the capsule.
struct CapsuleHelper {
  static constexpr float REACH = 0.0505f;

  /// An engine-style capsule: its height counts as at least 2r, its end points lie (h/2 - r) along up.
  static CapsuleShape FromEngineCapsule(engine::Vec3 position, engine::Vec3 up, engine::Vec3 right, float height,
                                        float radius);
  /// A capsule controller: centre at its position (z = 0), height as given, ends from the capsule.
  static CapsuleShape FromController(const ICapsule& capsule, const ICharacterController& controller);

  static float GetHeight(float height, float radius) { return height > 2.0f * radius ? height : 2.0f * radius; }
  /// The end points of an engine-style capsule; a missing one logs a warning and gives zero points.
  static bool GetCapsulePoints(const CapsuleShape* capsule, engine::Vec3& top, engine::Vec3& bottom);

  static bool HitBelowOnLeft(const CapsuleShape& c, float distance, int mask);
  static bool HitBelowOnRight(const CapsuleShape& c, float distance, int mask);
  static bool HitBelow(const CapsuleShape& c, float distance, int mask);
  static bool HitAbove(const CapsuleShape& c, int mask);
  static bool HitRight(const CapsuleShape& c, int mask);
  static bool HitLeft(const CapsuleShape& c, int mask);
  static void GetBottomHits(const CapsuleShape& c, float distance, int mask, std::vector<engine::RaycastHit>& hits);
  static void GetTopHits(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& hits);
  static void GetLeftHits(const CapsuleShape& c, float distance, int mask, std::vector<engine::RaycastHit>& hits);
  static void GetRightHits(const CapsuleShape& c, float distance, int mask, std::vector<engine::RaycastHit>& hits);
  /// What lies inside the capsule: its end circles, then its straight middle part.
  static void InsideHit(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& hits);
  static void InsideHitCircles(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& hits);
  static void InsideHitSides(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& hits);
};

}  // namespace game
