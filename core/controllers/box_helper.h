#pragma once

#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/physics/physics_types.h"

namespace game {

class IBox;
class IBoxCharacterController;

/// Ray probes around an oriented box, in its own axes, and the ten-ray box cast. Side probes are 4 rays
/// from `topCenterPosition` stepping down a third of the face; top and bottom probes 3 rays from
/// `leftCenterPosition` stepping half the face. Probes start on the box's centre lines, so a reach d
/// beyond a face means a ray of half the extent + d. Nothing here moves anything. The hit lists fill a
/// caller's buffer, which a per-frame caller keeps so that probing allocates nothing; the forms that
/// return a fresh list are for callers outside the physics step.
struct BoxHelper {
  static bool HitBelow(const IBox& box, float distance, int mask);
  static bool HitAbove(const IBox& box, float distance, int mask);
  static bool HitRight(const IBox& box, float distance, int mask);
  static bool HitLeft(const IBox& box, float distance, int mask);
  static bool HitBelowOnLeft(const IBox& box, float distance, int mask);
  static bool HitBelowOnRight(const IBox& box, float distance, int mask);

  /// The nearest hit of each of the 3 downward rays, in ray order (left, middle, right), written from
  /// index 0; `hits` grows to the count when shorter, and entries beyond the count keep their values.
  static int GetBottomHits(const IBox& box, float distance, int mask, std::vector<engine::RaycastHit>& hits);
  /// Every hit of the 3 upward rays, ray by ray, into `hits`: cleared first, its capacity kept.
  static void GetTopHits(const IBox& box, float distance, int mask, std::vector<engine::RaycastHit>& hits);
  /// Every hit of the 4 side rays, ray by ray, into `hits` as GetTopHits does.
  static void GetRightHits(const IBox& box, float distance, int mask, std::vector<engine::RaycastHit>& hits);
  static void GetLeftHits(const IBox& box, float distance, int mask, std::vector<engine::RaycastHit>& hits);
  /// The same lists, returned fresh.
  static std::vector<engine::RaycastHit> GetTopHits(const IBox& box, float distance, int mask);
  static std::vector<engine::RaycastHit> GetRightHits(const IBox& box, float distance, int mask);
  static std::vector<engine::RaycastHit> GetLeftHits(const IBox& box, float distance, int mask);
  static std::vector<engine::RaycastHit> GetRightHits(const IBox& box, int mask) { return GetRightHits(box, 0.0f, mask); }

  /// The nearest accepted hit of the 10 cast rays along `direction` for `distance`: the box's own collider
  /// is skipped and ties keep the earlier ray. A negative distance logs an error and gives false.
  static bool BoxCast(const IBox& box, engine::Vec2 direction, engine::RaycastHit& hit, float distance, int mask);
  /// Whether any of the 10 cast rays hits something other than the box's own collider. Refuses a negative
  /// distance as the form with a hit does (a push block's own collider would otherwise block its steps).
  static bool BoxCast(const IBox& box, engine::Vec2 direction, float distance, int mask);

  /// The older step move of a box controller, kept beside the probes it is built on; the skinned box
  /// controller's own Move replaced it and nothing calls it. The same horizontal pass, slope rule and
  /// vertical pass, but: a skin of 0.001 instead of 0.0225, no step climbing (a blocked box follows
  /// the blocking surface at once), no "HandleHit" messages and no record of the blocker, no skipping
  /// of tiny displacements, and a grounded box is pulled down also when the vertical part is exactly 0.
  static void Move(IBoxCharacterController& controller, engine::Vec2 displacement);
  /// The steps of Move. Horizontal pass: cast along x, stop at the skin, then follow the surface.
  static void AttemptHorizontalMovement(IBoxCharacterController& controller, engine::Vec2 displacement);
  /// Follows a blocking surface for the rest `r` of the horizontal move; stops at a wall.
  static void HorizontalSlopeMovement(IBoxCharacterController& controller, float r, const engine::RaycastHit& hit);
  /// Moves along `direction` as far as covers `r` horizontally, stopping at the skin.
  static void MovePositionInDirection(IBoxCharacterController& controller, engine::Vec2 direction, float r);
  /// Lifts the box out of whatever lies within the skin below it.
  static void KeepSkinWidthAwayBottom(IBoxCharacterController& controller);
  /// A wall normal: not exactly 45 degrees and more horizontal than vertical.
  static bool NormalIsFromWall(engine::Vec2 normal);

  /// The 10 cast start points: 2i on the right face and 2i+1 on the left face, top down by thirds for
  /// i = 0..3, then the top middle and the bottom middle.
  static void CastStartPoints(const IBox& box, engine::Vec2 (&points)[10]);
};

}  // namespace game
