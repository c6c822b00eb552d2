/*
 * Moves a box by casting ahead and stopping a skin width short of what it meets. A physics step
 * turns the velocity into a displacement for Move, which runs a horizontal pass, perhaps with a
 * step up and a slide, then a vertical pass and a push away from the floor. Each pass starts from
 * the position the one before it left, so their order matters. Shifts go through SetPosition,
 * which ignores them while the box is disabled; GoToGround writes the transform itself.
 */
#include "core/controllers/skinned_rigid_box.h"

#include <algorithm>
#include <cmath>

#include "core/contracts/handle_character_controller_hit.h"
#include "core/contracts/no_grab_or_slide.h"
#include "core/controllers/box_helper.h"
#include "core/controllers/slope_slide.h"
#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

engine::Vec3 V3(engine::Vec2 v) { return engine::Vec3(v, 0.0f); }

bool Ray(engine::Vec2 origin, engine::Vec2 direction, float length, int mask, engine::RaycastHit& hit) {
  return engine::Physics::Raycast(V3(origin), V3(direction), hit, length, static_cast<std::uint32_t>(mask));
}

}  // namespace

SkinnedRigidBox::SkinnedRigidBox(engine::BoxCollider& collider, int mask, bool allowSteps)
    : ColliderCharacterController(collider, mask), m_allowSteps(allowSteps) {
  m_cachedBottomHits.resize(3);
  m_cachedSideHits.reserve(16);
  const engine::Vec3 size = collider.Size();
  if (size.z < MIN_COLLIDER_DEPTH) collider.SetSize({size.x, size.y, MIN_COLLIDER_DEPTH});
  // Must be set before SetEnabled, which returns at once while it is false. As m_enabled starts
  // out false, the call below goes through and applies the enabled state to collider and body.
  m_initialized = true;
  SetEnabled(true);
}

engine::Vec2 SkinnedRigidBox::CenterOffset() const {
  const engine::BoxCollider* box = m_collider.Get();
  return box != nullptr ? box->Center().XY() : engine::Vec2{};
}

// The box's middle, not the object's origin: with a collider center of (0, 0.5) and the object at
// (2, 1) this is (2, 1.5). SetPosition subtracts the same offset, so reading and writing agree.
engine::Vec2 SkinnedRigidBox::position() const { return ColliderTransform().Position().XY() + CenterOffset(); }

void SkinnedRigidBox::SetPosition(engine::Vec2 value) {
  if (!m_enabled) return;  // a frozen character cannot be carried
  if ((value - position()).SqrLength() < ZERO_MOVE_SQR) return;
  ColliderTransform().SetPosition(V3(value - CenterOffset()));
}

float SkinnedRigidBox::height() const { return m_collider.Peek()->Size().y; }

void SkinnedRigidBox::SetHeight(float value) {
  engine::BoxCollider& box = *m_collider.Peek();
  const engine::Vec3 s = box.Size();
  box.SetSize({s.x, value, s.z});
}

float SkinnedRigidBox::width() const { return m_collider.Peek()->Size().x; }

void SkinnedRigidBox::SetWidth(float value) {
  engine::BoxCollider& box = *m_collider.Peek();
  const engine::Vec3 s = box.Size();
  box.SetSize({value, s.y, s.z});
}

// Freezing makes the body kinematic and the collider a disabled trigger; thawing restores both
// flags to their original values, so a body that was kinematic from the start stays so. m_enabled
// changes before the null checks, so Move is stopped or allowed even without a body.
void SkinnedRigidBox::SetEnabled(bool value) {
  if (!m_initialized || value == m_enabled) return;
  m_enabled = value;
  engine::BoxCollider* box = m_collider.Get();
  if (box == nullptr) return;
  engine::Rigidbody* body = box->AttachedRigidbody();
  if (body != nullptr) body->SetIsKinematic(!value || m_originallyKinematic);
  box->SetIsTrigger(!value || m_originallyTrigger);
  box->SetEnabled(value);
  if (body != nullptr) {
    if (value)
      body->WakeUp();
    else
      body->Sleep();
  }
}

engine::Bounds SkinnedRigidBox::bounds() const {
  engine::Bounds b = physxBounds();
  const engine::Vec2 p = position();
  // The physics bounds can trail a transform just written, so they are recentred on the current
  // position; their size and z stay as reported.
  if ((b.center.XY() - p).SqrLength() >= ZERO_MOVE_SQR) b.center = engine::Vec3(p, b.center.z);
  return b;
}

engine::Bounds SkinnedRigidBox::physxBounds() const {
  const engine::BoxCollider* box = m_collider.Get();
  return box != nullptr ? box->GetBounds() : engine::Bounds{};
}

engine::Vec2 SkinnedRigidBox::Local(float sx, float sy) const {
  const engine::Vec3 offset = ColliderTransform().Rotation() * engine::Vec3{sx * width(), sy * height(), 0.0f};
  return position() + offset.XY();
}

bool SkinnedRigidBox::hitBelow() const { return BoxHelper::HitBelow(*this, TERRAIN_CHECK_DISTANCE, m_collisionLayerMask); }
bool SkinnedRigidBox::hitAbove() const { return BoxHelper::HitAbove(*this, TERRAIN_CHECK_DISTANCE, m_collisionLayerMask); }
bool SkinnedRigidBox::hitRight() const { return BoxHelper::HitRight(*this, TERRAIN_CHECK_DISTANCE, m_collisionLayerMask); }
bool SkinnedRigidBox::hitLeft() const { return BoxHelper::HitLeft(*this, TERRAIN_CHECK_DISTANCE, m_collisionLayerMask); }

bool SkinnedRigidBox::HitBelowLeft(int layerMask) const {
  return BoxHelper::HitBelowOnLeft(*this, TERRAIN_CHECK_DISTANCE, layerMask);
}
bool SkinnedRigidBox::HitBelowRight(int layerMask) const {
  return BoxHelper::HitBelowOnRight(*this, TERRAIN_CHECK_DISTANCE, layerMask);
}
int SkinnedRigidBox::GetBottomHits(int layerMask, std::vector<engine::RaycastHit>& hits) const {
  return BoxHelper::GetBottomHits(*this, TERRAIN_CHECK_DISTANCE, layerMask, hits);
}
int SkinnedRigidBox::GetBottomHits(std::vector<engine::RaycastHit>& hits) const {
  return GetBottomHits(m_collisionLayerMask, hits);
}
int SkinnedRigidBox::GetBottomHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const {
  return BoxHelper::GetBottomHits(*this, distance + TERRAIN_CHECK_DISTANCE, layerMask, hits);
}
std::vector<engine::RaycastHit> SkinnedRigidBox::GetLeftHits(int layerMask) const {
  return BoxHelper::GetLeftHits(*this, TERRAIN_CHECK_DISTANCE, layerMask);
}
std::vector<engine::RaycastHit> SkinnedRigidBox::GetRightHits(int layerMask) const {
  return BoxHelper::GetRightHits(*this, TERRAIN_CHECK_DISTANCE, layerMask);
}
// The distance replaces the terrain check distance here, whereas the bottom probe adds the two.
std::vector<engine::RaycastHit> SkinnedRigidBox::GetLeftHits(float distance, int layerMask) const {
  return BoxHelper::GetLeftHits(*this, distance, layerMask);
}
std::vector<engine::RaycastHit> SkinnedRigidBox::GetRightHits(float distance, int layerMask) const {
  return BoxHelper::GetRightHits(*this, distance, layerMask);
}
std::vector<engine::RaycastHit> SkinnedRigidBox::GetTopHits() const { return GetTopHits(m_collisionLayerMask); }
void SkinnedRigidBox::GetLeftHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const {
  BoxHelper::GetLeftHits(*this, distance, layerMask, hits);
}
void SkinnedRigidBox::GetRightHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const {
  BoxHelper::GetRightHits(*this, distance, layerMask, hits);
}
void SkinnedRigidBox::GetTopHits(std::vector<engine::RaycastHit>& hits) const {
  BoxHelper::GetTopHits(*this, TERRAIN_CHECK_DISTANCE, m_collisionLayerMask, hits);
}
std::vector<engine::RaycastHit> SkinnedRigidBox::GetTopHits(int layerMask) const {
  return BoxHelper::GetTopHits(*this, TERRAIN_CHECK_DISTANCE, layerMask);
}
std::vector<engine::RaycastHit> SkinnedRigidBox::GetLeftHits() const { return GetLeftHits(m_collisionLayerMask); }
std::vector<engine::RaycastHit> SkinnedRigidBox::GetRightHits() const { return GetRightHits(m_collisionLayerMask); }

bool SkinnedRigidBox::NormalIsFromWall(engine::Vec2 n) { return SlopeNormalIsFromWall(n); }

void SkinnedRigidBox::AnnounceCharacterControllerHit(engine::SceneObject* target) {
  engine::SceneObject* mover = sceneObject();
  if (target == nullptr || mover == nullptr) return;
  engine::SendToComponents<HandleCharacterControllerHit>(
      *target, [mover](HandleCharacterControllerHit& r) { r.HandleHit(*mover); });
}

void SkinnedRigidBox::AnnounceCharacterControllerHit(const engine::RaycastHit& hit) {
  AnnounceCharacterControllerHit(hit.Object());
}

// Called from the horizontal and slope moves; a floor or ceiling met in the vertical pass is not
// recorded. The name is copied, so it stays readable after the object is gone.
void SkinnedRigidBox::RecordBlocker(const engine::RaycastHit& hit) {
  engine::SceneObject* blocker = hit.Object();
  m_lastHitObject = engine::Ref<engine::SceneObject>(blocker);
  if (blocker != nullptr)
    m_lastHitName = blocker->Name();
  else
    m_lastHitName.clear();
}

void SkinnedRigidBox::PhysicsStep() {
  m_positionLastFrame = position();
  if (!m_enabled) return;
  // The engine's step, not the game clock's: pause reaches the controller by disabling it instead.
  Move(m_DEBUGVelocity * engine::Time::fixedDeltaTime());
  engine::Rigidbody* body = rigidbody();
  // The box is moved through its transform, so velocity the body picked up from contacts or
  // gravity would move it a second time.
  if (body != nullptr && !body->IsKinematic()) body->SetVelocity({});
}

void SkinnedRigidBox::Move(engine::Vec2 d) {
  if (!m_enabled || d.SqrLength() < ZERO_MOVE_SQR) return;
  m_lastHitObject.Reset();
  m_lastHitName.clear();
  // Ground contact and height are sampled before the horizontal pass, since climbing changes them.
  // If that pass climbs from 1 to 1.1 and d.y is 0, the vertical pass aims back at 1 and is caught
  // by the surface climbed.
  const bool grounded = hitBelow();
  const float y0 = position().y;

  if (d.x != 0.0f) AttemptHorizontalMovement(d);

  // A grounded box moving sideways is pulled down at least as far as it moves sideways, which keeps it
  // on descending slopes up to 45 degrees. A vertical part of exactly 0 pulls nothing.
  float v = d.y;
  // With d = (0.2, -0.05) v becomes -0.2, with (0.2, -0.5) it stays -0.5.
  if (d.y < 0.0f && grounded) v = d.y < -std::fabs(d.x) ? d.y : -std::fabs(d.x);

  const float target = y0 + v;
  const float y = position().y;
  if (y != target) {
    const engine::Vec2 direction = target > y ? engine::Vec2::Up() : engine::Vec2::Down();
    const float amount = std::fabs(target - y);
    engine::RaycastHit hit;
    // The skin is added to the cast and taken off the move: for an amount of 0.1 the cast reaches
    // 0.1225, and a hit at 0.08 allows 0.0575. A hit closer than the skin gives a negative move,
    // which backs the box off.
    if (BoxHelper::BoxCast(*this, direction, hit, amount + SKIN_WIDTH, m_collisionLayerMask)) {
      AnnounceCharacterControllerHit(hit);
      MoveBy(direction * (hit.distance - SKIN_WIDTH));
    } else {
      MoveBy(direction * amount);
    }
  }
  KeepSkinWidthAwayBottom();
}

void SkinnedRigidBox::AttemptHorizontalMovement(engine::Vec2 d) {
  if (d.x == 0.0f) return;
  const float x0 = position().x;
  const engine::Vec2 direction = d.x > 0.0f ? engine::Vec2::Right() : engine::Vec2::Left();
  const float a = std::fabs(d.x);
  engine::RaycastHit hit;
  if (!BoxHelper::BoxCast(*this, direction, hit, a + SKIN_WIDTH, m_collisionLayerMask)) {
    MoveBy(direction * a);
    return;
  }
  MoveBy(direction * (hit.distance - SKIN_WIDTH));
  RecordBlocker(hit);
  AnnounceCharacterControllerHit(hit);
  // Hands on the signed remainder: with d.x = -0.2 and 0.1 covered to the left it is -0.1.
  HorizontalSlopeMovement(d.x + x0 - position().x, hit);
}

void SkinnedRigidBox::HorizontalSlopeMovement(float r, engine::RaycastHit hit) {
  if (r == 0.0f) return;
  if (NormalIsFromWall(hit.normal.XY())) AnnounceCharacterControllerHit(hit);  // a second time for this contact
  // AttemptStep may replace this copy of hit and shorten r, so the slide follows whatever blocks
  // the box after the step, not the first contact.
  const bool blocked = AttemptStep(hit, r);
  const std::optional<engine::Vec2> direction = SlopeSlideDirection(hit.normal.XY(), r, blocked);
  if (direction) MovePositionInDirection(*direction, r);
}

void SkinnedRigidBox::MovePositionInDirection(engine::Vec2 u, float r) {
  const float along = SlopeSlideLength(u, r);
  // A negative length means the direction points against r; the box then stays put instead of
  // sliding backwards.
  if (along < 0.0f) return;
  engine::RaycastHit hit;
  if (BoxHelper::BoxCast(*this, u, hit, along, m_collisionLayerMask)) {
    RecordBlocker(hit);
    AnnounceCharacterControllerHit(hit);
    MoveBy(u * (hit.distance - SKIN_WIDTH));
  } else {
    MoveBy(u * along);
  }
}

// True means something still blocks the box and a slide may follow, false that nothing is left of
// r. Every refusal before the lift leaves the position, hit and r untouched, so the slide works
// from the original contact.
bool SkinnedRigidBox::AttemptStep(engine::RaycastHit& hit, float& r) {
  if (r == 0.0f) return false;
  if (!m_allowSteps || !hitBelow()) return true;
  if (engine::SceneObject* blocker = hit.Object(); blocker != nullptr && blocker->GetComponent<NoGrabOrSlide>() != nullptr)
    return true;
  const engine::Vec2 s = r > 0.0f ? right() : -right();
  const engine::Vec2 upAxis = up();
  const engine::Vec2 bottom = bottomCenterPosition();
  const engine::Vec2 p = bottom + upAxis * STEP_HEIGHT;
  // Ends 0.0515 beyond the side face. The box waits 0.0225 from an upright blocker, so the
  // downward ray lands about 0.029 inside its edge.
  const float reach = width() * 0.5f + TERRAIN_CHECK_DISTANCE;
  engine::RaycastHit probe;
  if (Ray(p, s, reach, m_collisionLayerMask, probe)) return true;                   // taller than a step
  // Starting 0.25 above the bottom face, this ray of 0.2725 ends one skin width below it, level
  // with the ground a resting box stands on.
  if (!Ray(p + s * reach, -upAxis, STEP_DOWN_DISTANCE, m_collisionLayerMask, probe)) return true;  // nothing below
  const engine::Vec2 q = probe.point.XY();
  engine::RaycastHit headRoom;
  if (Ray(q, upAxis, height(), m_collisionLayerMask, headRoom)) return true;        // no head room
  // Leaves the bottom face a skin width above the ledge: a ledge at 0.2 and a bottom face at
  // 0.0225 give a rise of 0.2.
  const float rise = q.y - bottom.y + SKIN_WIDTH;
  if (rise > 0.0f) {
    if (BoxHelper::BoxCast(*this, upAxis, rise, m_collisionLayerMask)) return true;
    MoveBy(upAxis * rise);
  }
  engine::RaycastHit next;
  const bool blocked = BoxHelper::BoxCast(*this, s, next, std::fabs(r), m_collisionLayerMask);
  hit = next;
  if (!blocked) {
    MoveBy(right() * r);
    r = 0.0f;
    return false;
  }
  MoveBy(s * (next.distance - SKIN_WIDTH));
  // The cast was no longer than r, so r cannot change sign: 0.1 with a hit at 0.06 leaves 0.04,
  // and -0.1 leaves -0.04.
  r = r > 0.0f ? r - next.distance : r + next.distance;
  return true;
}

void SkinnedRigidBox::KeepSkinWidthAwayBottom() {
  if (!m_enabled) return;
  // Hit distances count from the box's middle, hence the half height in the push. On a box 2 high
  // a hit at 1.01 gives a push of 0.0125, and the nearest hit decides.
  const int count = BoxHelper::GetBottomHits(*this, SKIN_WIDTH, m_collisionLayerMask, m_cachedBottomHits);
  float push = 0.0f;
  for (int i = 0; i < count; ++i)
    push = std::max(push, height() * 0.5f + SKIN_WIDTH - m_cachedBottomHits[std::size_t(i)].distance);
  if (push > 0.0f) MoveBy(up() * push);
}

void SkinnedRigidBox::KeepSkinWidthAwayTop() {
  BoxHelper::GetTopHits(*this, SKIN_WIDTH, m_collisionLayerMask, m_cachedSideHits);
  float push = 0.0f;
  for (const engine::RaycastHit& h : m_cachedSideHits)
    push = std::max(push, height() * 0.5f + SKIN_WIDTH - h.distance);
  if (push > 0.0f) MoveBy(-up() * push);
}

void SkinnedRigidBox::KeepSkinWidthAwayRight() {
  BoxHelper::GetRightHits(*this, SKIN_WIDTH, m_collisionLayerMask, m_cachedSideHits);
  float push = 0.0f;
  for (const engine::RaycastHit& h : m_cachedSideHits)
    push = std::max(push, width() * 0.5f + SKIN_WIDTH - h.distance);
  if (push > 0.0f) MoveBy(-right() * push);
}

void SkinnedRigidBox::KeepSkinWidthAwayLeft() {
  BoxHelper::GetLeftHits(*this, SKIN_WIDTH, m_collisionLayerMask, m_cachedSideHits);
  float push = 0.0f;
  for (const engine::RaycastHit& h : m_cachedSideHits)
    push = std::max(push, width() * 0.5f + SKIN_WIDTH - h.distance);
  if (push > 0.0f) MoveBy(right() * push);
}

void SkinnedRigidBox::Unstick() {
  if (!m_enabled) return;
  KeepSkinWidthAwayTop();
  KeepSkinWidthAwayRight();
  KeepSkinWidthAwayLeft();
  // Last, so that between a ceiling and a floor too close together the clearance from the floor
  // wins.
  KeepSkinWidthAwayBottom();
}

void SkinnedRigidBox::GoToGround() {
  const int count = BoxHelper::GetBottomHits(*this, GROUND_SEARCH_DISTANCE + TERRAIN_CHECK_DISTANCE,
                                             m_collisionLayerMask, m_cachedBottomHits);
  if (count == 0) return;
  const engine::RaycastHit* nearest = &m_cachedBottomHits[0];
  for (int i = 1; i < count; ++i)
    if (m_cachedBottomHits[std::size_t(i)].distance < nearest->distance) nearest = &m_cachedBottomHits[std::size_t(i)];
  // Moves the transform itself: also while disabled, and whatever the zero-move threshold says.
  const float delta = nearest->point.y - (position().y - height() * 0.5f) + SKIN_WIDTH;
  engine::Transform& t = ColliderTransform();
  // Adding to the full position keeps z, which SetPosition would write as 0. A bottom face at 3
  // over ground at 1 moves by -1.9775.
  t.SetPosition(t.Position() + engine::Vec3{0.0f, delta, 0.0f});
}

void SkinnedRigidBox::HandleCollision(const engine::Collision& collision) {
  if (!m_enabled) return;
  const engine::Rigidbody* body = rigidbody();
  const engine::Vec2 bodyPosition = body != nullptr ? body->Position().XY() : position();
  engine::Vec2 sum{};
  int count = 0;
  for (const engine::ContactPoint& contact : collision) {
    const engine::Collider* other = contact.otherCollider != nullptr ? contact.otherCollider : collision.GetCollider();
    if (other == nullptr) continue;
    const engine::Vec2 p = contact.point.XY();
    const engine::Vec2 n = contact.normal.XY();
    // Starting d out along the normal and casting back finds where the other collider's surface
    // lies on that line; the hit minus p is the correction. A contact 0.1 below a floor's surface
    // gives (0, 0.1).
    const float d = engine::Distance(p, bodyPosition);
    engine::RaycastHit hit;
    if (other->Raycast(V3(p + n * d), V3(-n), hit, d)) {
      sum += hit.point.XY() - p;
      ++count;
    }
  }
  // The average, not the sum, keeps several contacts with one surface from pushing several times
  // as far: (0, 0.1) and (0, 0.06) give (0, 0.08). With no usable contact the box stays, but the
  // other object is still told.
  if (count > 0) Move(sum / float(count));
  AnnounceCharacterControllerHit(collision.Object());
}

}  // namespace game
