/*
 * Describes a capsule as a CapsuleShape and answers probe questions about it with raycasts under a
 * layer mask. The two From functions build the shape, one deriving the end centres from pose and
 * size, the other taking them from a controller. Each probe knows the capsule only through that
 * shape, so a moved capsule needs a fresh one. The Hit tests stop at the first ray that hits, the
 * Get lists gather hits ray by ray, and the InsideHit family casts rays shorter than the radius.
 */
#include "core/controllers/capsule_helper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/kinematics/real_time_text.h"
#include "core/controllers/i_capsule.h"
#include "engine/core/log/log.h"
#include "engine/physics/physics.h"

namespace game {
namespace {

std::uint32_t Mask(int mask) { return static_cast<std::uint32_t>(mask); }

bool Ray(engine::Vec3 origin, engine::Vec3 direction, float length, int mask) {
  return engine::Physics::Raycast(origin, direction, length, Mask(mask));
}

/// Every hit of one ray, added to `out`. The scratch list keeps its capacity, so after the first calls
/// probing allocates nothing beyond what `out` itself needs.
void Append(std::vector<engine::RaycastHit>& out, engine::Vec3 origin, engine::Vec3 direction, float length, int mask) {
  // One list serves every call, so probing belongs on a single thread; the hits are copied out
  // before the next ray reuses it.
  static std::vector<engine::RaycastHit> s_scratch;
  engine::Physics::RaycastAll(origin, direction, s_scratch, length, Mask(mask));
  out.insert(out.end(), s_scratch.begin(), s_scratch.end());
}

/// The end circles' rays: from the higher end circle up and from the lower one down in five directions
/// each; a capsule whose ends coincide is a circle, probed all round in eight.
void AppendCircles(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& out) {
  // Ending at 95% of the radius keeps a surface that merely touches the capsule out of the list:
  // with radius 0.5 the rays stop at 0.475.
  const float length = 0.95f * c.radius;
  const float step = std::numbers::pi_v<float> / 4.0f;
  if (c.top.y != c.bottom.y) {
    const engine::Vec3 higher = c.top.y > c.bottom.y ? c.top : c.bottom;
    const engine::Vec3 lower = c.top.y > c.bottom.y ? c.bottom : c.top;
    // The angles 0, 45, 90, 135 and 180 degrees fan over the upper half, and negating each
    // direction gives the lower half. The first and last rays are horizontal, at the level of each
    // end centre.
    for (int i = 0; i <= 4; ++i) {
      const engine::Vec3 d{std::cos(float(i) * step), std::sin(float(i) * step), 0.0f};
      Append(out, higher, d, length, mask);
      Append(out, lower, -d, length, mask);
    }
  } else {
    for (int i = 0; i < 8; ++i)
      Append(out, c.top, {std::cos(float(i) * step), std::sin(float(i) * step), 0.0f}, length, mask);
  }
}

/// Left and right rays from levels at most a quarter unit apart along the straight middle part.
void AppendSides(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& out) {
  const float yTop = c.centre.y + c.height * 0.5f - c.radius;
  const float yBottom = c.centre.y - c.height * 0.5f + c.radius;
  if (!(yTop > yBottom)) return;
  // Height 2 and radius 0.5 leave a straight part of length 1, so n = 4 and the levels lie at 1/4,
  // 1/2 and 3/4 of it. The minimum of 2 gives even a very short part one level, at its midpoint.
  // The ends themselves are left to the horizontal rays of AppendCircles.
  const int n = std::max(2, int(std::ceil(4.0f * (yTop - yBottom))));
  const float length = 0.95f * c.radius;
  for (int i = 1; i < n; ++i) {
    const engine::Vec3 p{c.centre.x, yBottom + (yTop - yBottom) * float(i) / float(n), c.centre.z};
    Append(out, p, engine::Vec3::Left(), length, mask);
    Append(out, p, engine::Vec3::Right(), length, mask);
  }
}

}  // namespace

CapsuleShape CapsuleHelper::FromEngineCapsule(engine::Vec3 position, engine::Vec3 up, engine::Vec3 right, float height,
                                              float radius) {
  CapsuleShape c;
  c.centre = position;
  c.up = up;
  c.right = right;
  c.radius = radius;
  // The height is raised to 2r before the ends are derived, so `half` does not go negative and
  // swap them. Height 0.6 with radius 0.5 becomes 1.0, `half` is 0 and both ends fall on the
  // centre, which AppendCircles probes as a circle.
  c.height = GetHeight(height, radius);
  const float half = c.height * 0.5f - radius;
  c.top = position + up * half;
  c.bottom = position - up * half;
  return c;
}

CapsuleShape CapsuleHelper::FromController(const ICapsule& capsule, const ICharacterController& controller) {
  CapsuleShape c;
  c.centre = engine::Vec3(controller.position(), 0.0f);
  c.up = engine::Vec3(controller.up(), 0.0f);
  c.right = engine::Vec3(controller.right(), 0.0f);
  // Taken as given, without the 2r minimum; the ends below come from the capsule, not from this
  // height.
  c.height = controller.height();
  c.radius = capsule.radius();
  c.top = engine::Vec3(capsule.topPoint(), 0.0f);
  c.bottom = engine::Vec3(capsule.bottomPoint(), 0.0f);
  return c;
}

bool CapsuleHelper::GetCapsulePoints(const CapsuleShape* capsule, engine::Vec3& top, engine::Vec3& bottom) {
  if (capsule == nullptr) {
    engine::Log::Warning(RealTimeText() + " Cannot find capsule points of a null CharacterController.");
    top = bottom = engine::Vec3{};
    return false;
  }
  top = capsule->top;
  bottom = capsule->bottom;
  return true;
}

bool CapsuleHelper::HitBelowOnLeft(const CapsuleShape& c, float distance, int mask) {
  // With height 2, radius 0.5 and distance 0.1 the ray starts 0.45 left of the centre and runs 1 +
  // 0.0505 + 0.1 = 1.1505, ending 0.1505 below the capsule's lowest level.
  return Ray(c.centre - c.right * (0.9f * c.radius), -c.up, c.height * 0.5f + REACH + distance, mask);
}

bool CapsuleHelper::HitBelowOnRight(const CapsuleShape& c, float distance, int mask) {
  return Ray(c.centre + c.right * (0.9f * c.radius), -c.up, c.height * 0.5f + REACH + distance, mask);
}

bool CapsuleHelper::HitBelow(const CapsuleShape& c, float distance, int mask) {
  return HitBelowOnRight(c, distance, mask) || HitBelowOnLeft(c, distance, mask);
}

bool CapsuleHelper::HitAbove(const CapsuleShape& c, int mask) {
  const float length = c.height * 0.5f + REACH;
  return Ray(c.centre - c.right * (0.9f * c.radius), c.up, length, mask) ||
         Ray(c.centre + c.right * (0.9f * c.radius), c.up, length, mask);
}

// Probes just the lowest and highest levels, so something narrow at mid-height goes unnoticed
// here; GetRightHits adds a ray from the centre.
bool CapsuleHelper::HitRight(const CapsuleShape& c, int mask) {
  const float length = c.radius + REACH;
  return Ray(c.centre - c.up * (c.height * 0.5f), c.right, length, mask) ||
         Ray(c.centre + c.up * (c.height * 0.5f), c.right, length, mask);
}

bool CapsuleHelper::HitLeft(const CapsuleShape& c, int mask) {
  const float length = c.radius + REACH;
  return Ray(c.centre - c.up * (c.height * 0.5f), -c.right, length, mask) ||
         Ray(c.centre + c.up * (c.height * 0.5f), -c.right, length, mask);
}

void CapsuleHelper::GetBottomHits(const CapsuleShape& c, float distance, int mask,
                                  std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  const float length = c.height * 0.5f + REACH + distance;
  Append(hits, c.centre - c.right * (0.9f * c.radius), -c.up, length, mask);
  Append(hits, c.centre + c.right * (0.9f * c.radius), -c.up, length, mask);
}

void CapsuleHelper::GetTopHits(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  // The whole height, where HitAbove uses half: with height 2 the rays end 1.0505 above the
  // capsule's top, so a hit in this list does not imply that HitAbove is true.
  const float length = c.height + REACH;
  Append(hits, c.centre - c.right * (0.9f * c.radius), c.up, length, mask);
  Append(hits, c.centre + c.right * (0.9f * c.radius), c.up, length, mask);
}

void CapsuleHelper::GetLeftHits(const CapsuleShape& c, float distance, int mask, std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  const float length = c.radius + REACH + distance;
  for (float k : {-0.5f, 0.0f, 0.5f}) Append(hits, c.centre + c.up * (c.height * k), -c.right, length, mask);
}

void CapsuleHelper::GetRightHits(const CapsuleShape& c, float distance, int mask,
                                 std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  const float length = c.radius + REACH + distance;
  for (float k : {-0.5f, 0.0f, 0.5f}) Append(hits, c.centre + c.up * (c.height * k), c.right, length, mask);
}

// Clears once, before both helpers, because they append; a clear inside AppendSides would drop the
// circles' hits.
void CapsuleHelper::InsideHit(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  AppendCircles(c, mask, hits);
  AppendSides(c, mask, hits);
}

void CapsuleHelper::InsideHitCircles(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  AppendCircles(c, mask, hits);
}

void CapsuleHelper::InsideHitSides(const CapsuleShape& c, int mask, std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  AppendSides(c, mask, hits);
}

}  // namespace game
