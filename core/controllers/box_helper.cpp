#include "core/controllers/box_helper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/controllers/i_box.h"
#include "core/controllers/i_box_character_controller.h"
#include "core/controllers/slope_slide.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "core/base/game_time.h"

namespace game {
namespace {

engine::Vec3 V3(engine::Vec2 v) { return engine::Vec3(v, 0.0f); }
std::uint32_t Mask(int mask) { return static_cast<std::uint32_t>(mask); }

bool Ray(engine::Vec2 origin, engine::Vec2 direction, float length, int mask) {
  return engine::Physics::Raycast(V3(origin), V3(direction), length, Mask(mask));
}

/// Side probe layout: 4 rays from the top centre, stepping down a third of the height.
template <class Fn>
bool SideRays(const IBox& box, float distance, Fn&& fn) {
  const engine::Vec2 size = box.size();
  const engine::Vec2 up = box.up();
  const engine::Vec2 start = box.topCenterPosition();
  const float step = size.y / 3.0f;
  const float length = size.x * 0.5f + distance;
  for (int i = 0; i < 4; ++i)
    if (fn(start - up * (step * float(i)), length)) return true;
  return false;
}

/// Top and bottom layout: 3 rays from the left centre, stepping half the width.
template <class Fn>
bool FaceRays(const IBox& box, float distance, Fn&& fn) {
  const engine::Vec2 size = box.size();
  const engine::Vec2 right = box.right();
  const engine::Vec2 start = box.leftCenterPosition();
  const float step = size.x * 0.5f;
  const float length = size.y * 0.5f + distance;
  for (int i = 0; i < 3; ++i)
    if (fn(start + right * (step * float(i)), length)) return true;
  return false;
}

std::vector<engine::RaycastHit>& Scratch() {
  static std::vector<engine::RaycastHit> s_scratch = [] {
    std::vector<engine::RaycastHit> v;
    v.reserve(32);
    return v;
  }();
  return s_scratch;
}

void AppendAll(std::vector<engine::RaycastHit>& out, engine::Vec2 origin, engine::Vec2 direction, float length,
               int mask) {
  std::vector<engine::RaycastHit>& scratch = Scratch();
  engine::Physics::RaycastAll(V3(origin), V3(direction), scratch, length, Mask(mask));
  out.insert(out.end(), scratch.begin(), scratch.end());
}

/// The nearest hit along a ray that is not `own`. The engine never reports a collider containing the
/// origin, but a start point on the box's own face may still meet it: then look past it.
bool NearestNotOwn(engine::Vec2 origin, engine::Vec2 direction, float length, int mask, const engine::Collider* own,
                   engine::RaycastHit& hit) {
  if (!engine::Physics::Raycast(V3(origin), V3(direction), hit, length, Mask(mask))) return false;
  if (own == nullptr || hit.collider != own) return true;
  std::vector<engine::RaycastHit>& scratch = Scratch();
  engine::Physics::RaycastAll(V3(origin), V3(direction), scratch, length, Mask(mask));
  for (const engine::RaycastHit& h : scratch) {
    if (h.collider == own) continue;
    hit = h;
    return true;
  }
  hit = engine::RaycastHit{};
  return false;
}

/// The clearance the older move keeps: its cast extra length, the gap it stops at and its push-out reach.
constexpr float MOVE_SKIN_WIDTH = 0.001f;

// The box and the controller contract both declare position, up and the rest; the older move reads
// them through the controller, which is what moves.
engine::Vec2 PositionOf(IBoxCharacterController& controller) {
  return static_cast<ICharacterController&>(controller).position();
}

void MoveBy(IBoxCharacterController& controller, engine::Vec2 delta) {
  static_cast<ICharacterController&>(controller).SetPosition(PositionOf(controller) + delta);
}

bool RefuseNegative(float distance) {
  if (distance >= 0.0f) return false;
  engine::Log::Error(std::to_string(GameTime::fixedFrameCount()) + " distance must be greater than zero. Instead it is " +
                     engine::FormatFloat(distance) + ".");
  return true;
}

}  // namespace

bool BoxHelper::HitBelow(const IBox& box, float distance, int mask) {
  const engine::Vec2 down = -box.up();
  return FaceRays(box, distance, [&](engine::Vec2 p, float length) { return Ray(p, down, length, mask); });
}

bool BoxHelper::HitAbove(const IBox& box, float distance, int mask) {
  const engine::Vec2 up = box.up();
  return FaceRays(box, distance, [&](engine::Vec2 p, float length) { return Ray(p, up, length, mask); });
}

bool BoxHelper::HitRight(const IBox& box, float distance, int mask) {
  const engine::Vec2 right = box.right();
  return SideRays(box, distance, [&](engine::Vec2 p, float length) { return Ray(p, right, length, mask); });
}

bool BoxHelper::HitLeft(const IBox& box, float distance, int mask) {
  const engine::Vec2 left = -box.right();
  return SideRays(box, distance, [&](engine::Vec2 p, float length) { return Ray(p, left, length, mask); });
}

bool BoxHelper::HitBelowOnLeft(const IBox& box, float distance, int mask) {
  return Ray(box.leftCenterPosition(), -box.up(), box.size().y * 0.5f + distance, mask);
}

bool BoxHelper::HitBelowOnRight(const IBox& box, float distance, int mask) {
  return Ray(box.rightCenterPosition(), -box.up(), box.size().y * 0.5f + distance, mask);
}

int BoxHelper::GetBottomHits(const IBox& box, float distance, int mask, std::vector<engine::RaycastHit>& hits) {
  engine::RaycastHit found[3];
  int count = 0;
  const engine::Vec2 down = -box.up();
  FaceRays(box, distance, [&](engine::Vec2 p, float length) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(V3(p), V3(down), hit, length, Mask(mask))) found[count++] = hit;
    return false;
  });
  if (hits.size() < std::size_t(count)) hits.resize(std::size_t(count));
  for (int i = 0; i < count; ++i) hits[std::size_t(i)] = found[i];
  return count;
}

void BoxHelper::GetTopHits(const IBox& box, float distance, int mask, std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  const engine::Vec2 up = box.up();
  FaceRays(box, distance, [&](engine::Vec2 p, float length) {
    AppendAll(hits, p, up, length, mask);
    return false;
  });
}

void BoxHelper::GetRightHits(const IBox& box, float distance, int mask, std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  const engine::Vec2 right = box.right();
  SideRays(box, distance, [&](engine::Vec2 p, float length) {
    AppendAll(hits, p, right, length, mask);
    return false;
  });
}

void BoxHelper::GetLeftHits(const IBox& box, float distance, int mask, std::vector<engine::RaycastHit>& hits) {
  hits.clear();
  const engine::Vec2 left = -box.right();
  SideRays(box, distance, [&](engine::Vec2 p, float length) {
    AppendAll(hits, p, left, length, mask);
    return false;
  });
}

std::vector<engine::RaycastHit> BoxHelper::GetTopHits(const IBox& box, float distance, int mask) {
  std::vector<engine::RaycastHit> hits;
  GetTopHits(box, distance, mask, hits);
  return hits;
}

std::vector<engine::RaycastHit> BoxHelper::GetRightHits(const IBox& box, float distance, int mask) {
  std::vector<engine::RaycastHit> hits;
  GetRightHits(box, distance, mask, hits);
  return hits;
}

std::vector<engine::RaycastHit> BoxHelper::GetLeftHits(const IBox& box, float distance, int mask) {
  std::vector<engine::RaycastHit> hits;
  GetLeftHits(box, distance, mask, hits);
  return hits;
}

void BoxHelper::CastStartPoints(const IBox& box, engine::Vec2 (&points)[10]) {
  const engine::Vec2 size = box.size();
  const engine::Vec2 up = box.up();
  const engine::Vec2 right = box.right();
  const engine::Vec2 topRight = box.topRightPosition();
  const engine::Vec2 topLeft = box.topLeftPosition();
  const float third = size.y / 3.0f;
  for (int i = 0; i < 4; ++i) {
    points[2 * i] = topRight - up * (third * float(i));
    points[2 * i + 1] = topLeft - up * (third * float(i));
  }
  points[8] = topLeft + right * (size.x * 0.5f);
  points[9] = box.bottomLeftPosition() + right * (size.x * 0.5f);
}

bool BoxHelper::BoxCast(const IBox& box, engine::Vec2 direction, engine::RaycastHit& hit, float distance, int mask) {
  hit = engine::RaycastHit{};
  if (RefuseNegative(distance)) return false;
  engine::Vec2 points[10];
  CastStartPoints(box, points);
  const engine::Collider* own = box.collider();
  bool accepted = false;
  for (const engine::Vec2& p : points) {
    engine::RaycastHit candidate;
    if (!NearestNotOwn(p, direction, distance, mask, own, candidate)) continue;
    if (!accepted || candidate.distance < hit.distance) {
      hit = candidate;
      accepted = true;
    }
  }
  return accepted;
}

bool BoxHelper::BoxCast(const IBox& box, engine::Vec2 direction, float distance, int mask) {
  if (RefuseNegative(distance)) return false;
  engine::Vec2 points[10];
  CastStartPoints(box, points);
  const engine::Collider* own = box.collider();
  for (const engine::Vec2& p : points) {
    engine::RaycastHit hit;
    if (NearestNotOwn(p, direction, distance, mask, own, hit)) return true;
  }
  return false;
}

bool BoxHelper::NormalIsFromWall(engine::Vec2 n) { return SlopeNormalIsFromWall(n); }

void BoxHelper::Move(IBoxCharacterController& controller, engine::Vec2 d) {
  if (!controller.enabled()) return;
  const bool grounded = controller.hitBelow();
  const float y0 = PositionOf(controller).y;

  if (d.x != 0.0f) AttemptHorizontalMovement(controller, d);

  // A grounded box is pulled down at least as far as it moves sideways, which keeps it on descending
  // slopes up to 45 degrees; this older form pulls for a vertical part of exactly 0 too.
  float v = d.y;
  if (d.y <= 0.0f && grounded) v = d.y < -std::fabs(d.x) ? d.y : -std::fabs(d.x);

  const float target = y0 + v;
  const float y = PositionOf(controller).y;
  if (y != target) {
    const engine::Vec2 direction = target > y ? engine::Vec2::Up() : engine::Vec2::Down();
    const float amount = std::fabs(target - y);
    engine::RaycastHit hit;
    if (BoxCast(controller, direction, hit, amount + MOVE_SKIN_WIDTH, controller.collisionLayerMask()))
      MoveBy(controller, direction * (hit.distance - MOVE_SKIN_WIDTH));
    else
      MoveBy(controller, direction * amount);
  }
  KeepSkinWidthAwayBottom(controller);
}

void BoxHelper::AttemptHorizontalMovement(IBoxCharacterController& controller, engine::Vec2 d) {
  if (d.x == 0.0f) return;
  const float x0 = PositionOf(controller).x;
  const engine::Vec2 direction = d.x > 0.0f ? engine::Vec2::Right() : engine::Vec2::Left();
  const float a = std::fabs(d.x);
  engine::RaycastHit hit;
  if (!BoxCast(controller, direction, hit, a + MOVE_SKIN_WIDTH, controller.collisionLayerMask())) {
    MoveBy(controller, direction * a);
    return;
  }
  MoveBy(controller, direction * (hit.distance - MOVE_SKIN_WIDTH));
  HorizontalSlopeMovement(controller, d.x + x0 - PositionOf(controller).x, hit);
}

void BoxHelper::HorizontalSlopeMovement(IBoxCharacterController& controller, float r, const engine::RaycastHit& hit) {
  if (r == 0.0f) return;
  // No step attempt here: the box is still blocked by this hit and follows its surface. The rules give
  // the surface's tangent in the direction of travel: up a floor slope, down along a sloped ceiling.
  const std::optional<engine::Vec2> direction = SlopeSlideDirection(hit.normal.XY(), r, true);
  if (direction) MovePositionInDirection(controller, *direction, r);
}

void BoxHelper::MovePositionInDirection(IBoxCharacterController& controller, engine::Vec2 u, float r) {
  // The slope rules above always point u the way r goes, so the length is never negative, except for
  // a zero normal, where u is zero and nothing moves.
  const float along = SlopeSlideLength(u, r);
  engine::RaycastHit hit;
  if (BoxCast(controller, u, hit, along, controller.collisionLayerMask()))
    MoveBy(controller, u * (hit.distance - MOVE_SKIN_WIDTH));
  else
    MoveBy(controller, u * along);
}

void BoxHelper::KeepSkinWidthAwayBottom(IBoxCharacterController& controller) {
  if (!controller.enabled()) return;
  // Kept across calls, like the controller's own bottom hits, so the push-out allocates nothing.
  static std::vector<engine::RaycastHit> s_cachedBottomHits(3);
  const int count = GetBottomHits(controller, MOVE_SKIN_WIDTH, controller.collisionLayerMask(), s_cachedBottomHits);
  float push = 0.0f;
  for (int i = 0; i < count; ++i)
    push = std::max(push, controller.height() * 0.5f + MOVE_SKIN_WIDTH - s_cachedBottomHits[std::size_t(i)].distance);
  if (push > 0.0f) MoveBy(controller, static_cast<ICharacterController&>(controller).up() * push);
}

}  // namespace game
