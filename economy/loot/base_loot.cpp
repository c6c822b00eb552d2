/*
 * Takes a piece of loot from falling to resting. Awake gathers the hero detector and the two
 * probes, InitDonts gives the probes their starting point, and each collision is then filtered
 * until one counts as a landing. That one parents the loot to a collider's transform and puts its
 * body to sleep. Derived classes can veto landings through IgnoresLanding.
 */
#include "economy/loot/base_loot.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/base/game_time.h"
#include "core/base/kinematics/vector_helper.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {

// Lengthens the landing ray slightly, so ground at exactly the reach of the collider's extents
// still counts.
constexpr float CLEARANCE = 0.0001f;

}  // namespace

void BaseLoot::Fields(engine::FieldSink& f) { f.Add("m_quibDetector", m_quibDetector); }

void BaseLoot::Awake() {
  // A detector already set in the field wins; the children are searched only when it is empty.
  if (m_quibDetector.Get() == nullptr) {
    m_quibDetector = engine::Ref<QuibDetector>(Object().GetComponentInChildren<QuibDetector>(true));
  }
  DontFallThroughGround* ground = Object().GetComponent<DontFallThroughGround>();
  // A probe already on the object is reused, so there are never two added by this method, and loot
  // without one still gets it.
  if (ground == nullptr) ground = &Object().AddComponent<DontFallThroughGround>();
  m_dontFallComponent = engine::Ref<DontFallThroughGround>(ground);
  DontGoThroughCeiling* ceiling = Object().GetComponent<DontGoThroughCeiling>();
  if (ceiling == nullptr) ceiling = &Object().AddComponent<DontGoThroughCeiling>();
  m_dontGoThroughCeiling = engine::Ref<DontGoThroughCeiling>(ceiling);
}

void BaseLoot::InitDonts(engine::Vec2 startPosition) {
  // A probe that is not there is skipped silently, so Awake must have run first or the call does
  // nothing.
  if (DontFallThroughGround* ground = m_dontFallComponent.Get()) ground->UpdatePosition(startPosition);
  if (DontGoThroughCeiling* ceiling = m_dontGoThroughCeiling.Get()) ceiling->UpdatePosition(startPosition);
}

// Ends without a landing when the derived class vetoes it, when either side has no collider, or
// when the downward ray finds no ground in reach.
void BaseLoot::OnCollisionEnter(const engine::Collision& collision) {
  if (IgnoresLanding() || collision.GetCollider() == nullptr) return;
  const engine::Collider* own = Object().GetComponent<engine::Collider>();
  if (own == nullptr) return;
  const engine::Vec3 extents = own->GetBounds().extents;
  // Only a contact with ground below counts: a wall or a ceiling struck on the way up does not stop it.
  engine::RaycastHit ground;
  // The ray starts at the transform's position and reaches half the height plus half the width of
  // the bounds: extents of 0.25 by 0.25 give 0.5001.
  if (!engine::Physics::Raycast(GetTransform().Position(), {0.0f, -1.0f, 0.0f}, ground,
                                extents.y + extents.x + CLEARANCE, static_cast<std::uint32_t>(COLLISION_MASK))) {
    return;
  }
  engine::Collider* landedOn = collision.GetCollider();
  // Loot touching loot as it lands stands on the ground below instead: under another piece it would go
  // back to the pool with that piece (or become its own grandparent when both land at once).
  if (landedOn->Object().GetComponentInParent<BaseLoot>(true) != nullptr && ground.collider != nullptr) {
    // Swaps in the collider the ray found, which is also why the ray is cast before the other
    // collider is looked at.
    landedOn = ground.collider;
  }
  GoToGroundAndSleep(*landedOn);
}

void BaseLoot::GoToGroundAndSleep(engine::Collider& collided) {
  engine::Rigidbody* body = Object().GetComponent<engine::Rigidbody>();
  // Without a rigidbody nothing happens at all: the loot is not parented either.
  if (body == nullptr) return;
  if (!body->IsKinematic()) {
    // The velocity is cleared while the body is still dynamic; a body that is already kinematic
    // skips both steps.
    body->SetVelocity({});
    body->SetIsKinematic(true);
  }
  engine::Transform& transform = GetTransform();
  const engine::Vec3 old = transform.Position();
  const float reach = engine::Time::fixedDeltaTime() * std::abs(body->Velocity().y);
  engine::RaycastHit hit;
  if (reach > 0.0f && body->SweepTest({0.0f, -1.0f, 0.0f}, hit, reach) && hit.collider != nullptr) {
    transform.SetPosition(old - engine::Vec3{0.0f, hit.distance - CLEARANCE, 0.0f});
    transform.SetParent(&hit.collider->GetTransform());
    engine::Log::Info(std::to_string(GameTime::fixedFrameCount()) + " Moved from " +
                          VectorHelper::GetString(engine::Vec2{old.x, old.y}) + " to " +
                          VectorHelper::GetString(transform.Position()) + " in GoToGroundAndSleep()",
                      &Object());
  } else {
    transform.SetParent(&collided.GetTransform());
  }
  // Comes last, once the new parent is set, so the body goes to sleep in its final place in the
  // hierarchy.
  body->Sleep();
}

}  // namespace game
