/*
 * Presents a SphereCollider as a character controller. Position and velocity go through the
 * Rigidbody when there is one, and otherwise through the transform and a stored value. The four
 * directional probes come from SphereHelper, while the unimplemented queries log an error and
 * answer as if nothing was hit. GoToGround is the one movement here that looks for ground first.
 */
#include "core/controllers/rigid_sphere.h"

#include <string>

#include "core/base/game_time.h"
#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

RigidSphere::RigidSphere(engine::SphereCollider& collider) : ColliderCharacterController(collider, 0) {}

engine::Transform& RigidSphere::transform() const { return ColliderTransform(); }
float RigidSphere::radius() const { return m_collider.Peek()->Radius(); }
engine::Vec2 RigidSphere::center() const { return m_collider.Peek()->Center().XY(); }

// Height is the diameter, so 3 gives a radius of 1.5. SetWidth ends up here too, which keeps width
// and height equal.
void RigidSphere::SetHeight(float value) { m_collider.Peek()->SetRadius(value * 0.5f); }

engine::Vec2 RigidSphere::position() const {
  const engine::Rigidbody* body = rigidbody();
  const engine::Vec2 base = body != nullptr ? body->Position().XY() : transform().Position().XY();
  return base + center();
}

// The inverse of position(): the collider's offset is added on reading and taken off on writing. z
// becomes 0.
void RigidSphere::SetPosition(engine::Vec2 value) {
  const engine::Vec3 target(value - center(), 0.0f);
  if (engine::Rigidbody* body = rigidbody())
    body->SetPosition(target);
  else
    transform().SetPosition(target);
}

// Disabling makes the body kinematic and the collider a trigger. Enabling undoes that only where
// the m_originally flags are false, so a body marked as kinematic from the start stays so.
void RigidSphere::SetEnabled(bool value) {
  m_enabled = value;
  if (engine::Rigidbody* body = rigidbody()) body->SetIsKinematic(!value || m_originallyKinematic);
  if (engine::SphereCollider* c = m_collider.Get()) c->SetIsTrigger(!value || m_originallyTrigger);
}

engine::Vec2 RigidSphere::velocity() const {
  const engine::Rigidbody* body = rigidbody();
  if (body == nullptr || body->IsKinematic()) return m_velocity;
  return body->Velocity().XY();
}

void RigidSphere::SetVelocity(engine::Vec2 value) {
  // Stored even when the body takes the value, because velocity() falls back on it whenever the
  // body is kinematic.
  m_velocity = value;
  engine::Rigidbody* body = rigidbody();
  if (body == nullptr || body->IsKinematic()) return;
  if ((body->Velocity().XY() - value).SqrLength() >= 1e-5f * 1e-5f) body->SetVelocity(engine::Vec3(value, 0.0f));
}

engine::Bounds RigidSphere::bounds() const {
  const engine::SphereCollider* c = m_collider.Get();
  return c != nullptr ? c->GetBounds() : engine::Bounds{};
}

void RigidSphere::NotImplemented() const { engine::Log::Error(RealTimeText() + " Not implemented."); }

bool RigidSphere::HitBelowLeft(int) const {
  NotImplemented();
  return false;
}
bool RigidSphere::HitBelowRight(int) const {
  NotImplemented();
  return false;
}
// Leaves the buffer as it was, so callers must go by the returned 0 and not by the buffer's size.
int RigidSphere::GetBottomHits(int, std::vector<engine::RaycastHit>&) const {
  NotImplemented();
  return 0;
}
int RigidSphere::GetBottomHits(std::vector<engine::RaycastHit>&) const {
  NotImplemented();
  return 0;
}
std::vector<engine::RaycastHit> RigidSphere::GetLeftHits(int) const {
  NotImplemented();
  return {};
}
std::vector<engine::RaycastHit> RigidSphere::GetRightHits(int) const {
  NotImplemented();
  return {};
}
std::vector<engine::RaycastHit> RigidSphere::GetLeftHits(float, int) const {
  NotImplemented();
  return {};
}
std::vector<engine::RaycastHit> RigidSphere::GetRightHits(float, int) const {
  NotImplemented();
  return {};
}
std::vector<engine::RaycastHit> RigidSphere::GetTopHits() const {
  NotImplemented();
  return {};
}
std::vector<engine::RaycastHit> RigidSphere::GetLeftHits() const {
  NotImplemented();
  return {};
}
std::vector<engine::RaycastHit> RigidSphere::GetRightHits() const {
  NotImplemented();
  return {};
}

void RigidSphere::Move(engine::Vec2) {
  engine::Log::Warning(RealTimeText() + " Move(Vector2 displacement) is not implemented for RigidbodySphereControllers.");
}

void RigidSphere::Unstick() {
  engine::Log::Warning(std::to_string(GameTime::fixedFrameCount()) +
                       " Unstick() is not implemented for RigidbodySphereController. Taking no action.");
}

void RigidSphere::GoToGround() {
  const std::vector<engine::RaycastHit> hits = SphereHelper::GetBottomHits(*this, 0.5f, m_collisionLayerMask);
  if (hits.empty()) return;
  // Picks the shortest distance itself, so the order of the hits doesn't matter.
  const engine::RaycastHit* nearest = &hits[0];
  for (const engine::RaycastHit& h : hits)
    if (h.distance < nearest->distance) nearest = &h;
  const engine::Vec2 p = position();
  // With the centre at y = 5, height 1 and ground at 4.2, the bottom is at 4.5, the rise is -0.3
  // and the centre ends at 4.7.
  const float rise = nearest->point.y - (p.y - height() * 0.5f);
  const engine::Vec3 target(p + engine::Vec2::Up() * rise - center(), 0.0f);
  if (engine::Rigidbody* body = rigidbody())
    body->MovePosition(target);
  else
    transform().SetPosition(target);
}

}  // namespace game
