/*
 * Carries out the swamp boss's graph actions: short tests that answer with an event, eye damage,
 * knock-back and stun, and changes of height, size and colliders. The first-phase tests and eye
 * actions keep their state on the boss itself, so one action sees what another wrote. The motions
 * keep their progress in the action and start it afresh on entry. Knock-back works in the physics
 * step, while easing and growing work in the frame update.
 */
#include "enemies/bosses/swamp/swamp_boss_actions.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "core/combat/attack_colliders.h"
#include "core/combat/combat_controller.h"
#include "core/combat/hit_box.h"
#include "core/controllers/base_controller.h"
#include "enemies/bosses/swamp/swamp_boss_npcs.h"
#include "enemies/core/npc.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "objects/paths/waypoint_manager.h"

namespace game {
namespace {

/// Terrain: what the knock-back looks for along its way.
constexpr std::uint32_t KNOCK_BACK_MASK = 1024u;

/// Sends `event` when set, otherwise finishes.
void Answer(NpcAction& action, const engine::fsm::FsmEvent& event) { action.End(event); }

engine::Transform* RootOf(NpcAction& action) {
  Npc* npc = action.parent();
  return npc != nullptr ? &npc->GetTransform() : nullptr;
}

// An object that is missing or has no box is passed over without an error.
void SizeBox(engine::SceneObject* object, engine::Vec2 size) {
  engine::BoxCollider* box = object != nullptr ? object->GetComponent<engine::BoxCollider>() : nullptr;
  if (box != nullptr) box->SetSize({size.x, size.y, 0});
}

}  // namespace

// --- the two-way tests and the flag ---

void SpawmBossPhase1DidSpinClockwiseAction::Fields(engine::FieldSink& f) {
  f.Add("yesEvent", yesEvent);
  f.Add("noEvent", noEvent);
}

void SpawmBossPhase1DidSpinClockwiseAction::OnEnter() {
  SwampBossPhase1Npc* boss = TakeBoss();
  // On null, TakeBoss has already logged and finished the action, so it must not answer or finish
  // again here.
  if (boss == nullptr) return;
  // The null test matters: with no path in use and no clockwise path set, the two nulls would
  // compare equal and answer yes.
  const bool clockwise = boss->activePath.Get() != nullptr && boss->activePath.Get() == boss->clockwisePath.Get();
  Answer(*this, clockwise ? yesEvent : noEvent);
}

void DidSwampBossHitQuibAction::Fields(engine::FieldSink& f) {
  f.Add("yesEvent", yesEvent);
  f.Add("noEvent", noEvent);
}

void DidSwampBossHitQuibAction::OnEnter() {
  SwampBossPhase1Npc* boss = TakeBoss();
  if (boss == nullptr) return;
  Answer(*this, boss->didHitQuib ? yesEvent : noEvent);
}

void ResetSwampBossHitQuibAction::OnEnter() {
  if (SwampBossPhase1Npc* boss = TakeBoss()) {
    boss->didHitQuib = false;
    Finish();
  }
}

// --- the eye ---

void SwampBossEyeTakeDamageAction::OnEnter() {
  SwampBossPhase1Npc* boss = TakeBoss();
  if (boss == nullptr) return;
  const int before = boss->m_eyeHealth;
  boss->m_eyeHealth = before - 1;
  // Tests for exactly 1, so death starts on the step from 1 to 0 only; a further hit takes the
  // count to -1 without starting it again.
  if (before == 1) boss->StartDeath(true);
  Finish();
}

void SwampBossIsEyeHealthCompareAction::Fields(engine::FieldSink& f) {
  f.Add("health1Event", health1Event);
  f.Add("health2Event", health2Event);
  f.Add("health3Event", health3Event);
}

void SwampBossIsEyeHealthCompareAction::OnEnter() {
  SwampBossPhase1Npc* boss = TakeBoss();
  if (boss == nullptr) return;
  // Sends whether or not the graph set the event: an unset one sends nothing and the state stays.
  const engine::fsm::FsmEvent& event =
      boss->m_eyeHealth == 1 ? health1Event : boss->m_eyeHealth == 2 ? health2Event : health3Event;
  SendEvent(event);
}

// --- knock-back and stun ---

void SwampBossKnockBack::KnockBackFields(engine::FieldSink& f) {
  f.Add("localYPosition", localYPosition);
  f.Add("localKnockBackDistance", localKnockBackDistance);
  f.Add("localKnockBackSpeed", localKnockBackSpeed);
  f.Add("left", left);
}

// Must run on entry, before the first physics step: the slide is measured from the local x stored
// here, and flags left from an earlier entry would end the motion at once.
void SwampBossKnockBack::Begin() {
  engine::Transform* root = RootOf(*this);
  startingLocalX = root != nullptr ? root->LocalPosition().x : 0.0f;
  SetVelocity({0, 0});
  reachedKnockbackDistance = false;
  reachedSurfaceDistance = false;
}

void SwampBossKnockBack::OnFixedUpdate() {
  engine::Transform* root = RootOf(*this);
  if (root == nullptr) return;
  if (!reachedSurfaceDistance) {
    ApplyNormalGravity(gravityScale());
    engine::Vec3 p = root->LocalPosition();
    // A boss already at or below the surface height is put on it in the first step, so the drop
    // then counts as done.
    if (p.y <= localYPosition.Get()) {
      p.y = localYPosition.Get();
      root->SetLocalPosition(p);
      reachedSurfaceDistance = true;
      if (!keepsFallingSpeedAtSurface()) RemoveVerticalVelocity();
    }
  }
  // The stun keeps sliding against its end, which holds it there; the hit stops once it is reached.
  if (!reachedKnockbackDistance || keepsFallingSpeedAtSurface()) {
    const float d = direction();
    const float distance = localKnockBackDistance.Get();
    engine::Vec3 p = root->LocalPosition();
    // The physics step's length, not the frame's: a frame may hold none, one or two steps.
    p.x += d * localKnockBackSpeed.Get() * GameTime::fixedDeltaTime();
    // Clamps to the exact end. At speed 6 and distance 6, a step of 0.02 s moves 0.12, so the
    // slide takes about 50 steps. A distance of 0 passes this test at once and leaves the boss at
    // its starting x.
    if (std::fabs(p.x - startingLocalX) >= distance) {
      p.x = startingLocalX + d * distance;
      reachedKnockbackDistance = true;
    }
    root->SetLocalPosition(p);
  }
  // Slide and drop end separately, and the action waits for the later of the two.
  if (reachedKnockbackDistance && reachedSurfaceDistance) Done();
}

// Also clears the falling speed that the stun keeps at the surface, so it does not carry into the
// next state.
void SwampBossKnockBack::OnExit() { RemoveVerticalVelocity(); }

void SwampBossGetHitAction::Fields(engine::FieldSink& f) {
  KnockBackFields(f);
  f.Add("beastModeSize", beastModeSize);
}

void SwampBossGetHitAction::OnEnter() {
  Begin();
  engine::Transform* root = RootOf(*this);
  if (root == nullptr) return;
  const engine::Vec3 from = root->Position();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, {direction(), 0, 0}, hit, engine::UNLIMITED_DISTANCE, KNOCK_BACK_MASK)) {
    // A wall nearer than half the grown boss leaves no room at all: it stays where it is rather than
    // being pulled back toward the hero, on this and every later knock-back.
    const float room = std::max(0.0f, hit.distance - beastModeSize.Get() * 0.5f);
    // With the defaults, a wall 7 away leaves 7 - 4 = 3, so the distance drops from 6 to 3; a wall
    // 12 away leaves 8 and the 6 stands.
    if (localKnockBackDistance.Get() > room) localKnockBackDistance.Set(room);
  }
}

void SwampBossStunnedAction::Fields(engine::FieldSink& f) {
  KnockBackFields(f);
  f.Add("gravityModifier", gravityModifier);
  f.Add("finishedEvent", finishedEvent);
}

void SwampBossStunnedAction::OnEnter() { Begin(); }

// --- height, size and straight runs ---

void SwampBossSetLocalYPositionAction::Fields(engine::FieldSink& f) {
  f.Add("localY", localY);
  f.Add("smoothen", smoothen);
}

void SwampBossSetLocalYPositionAction::OnEnter() {
  // With smoothing on, nothing moves here and the action stays open for DoUpdate to finish.
  if (smoothen.Get()) return;
  if (engine::Transform* root = RootOf(*this)) {
    engine::Vec3 p = root->LocalPosition();
    p.y = localY.Get();
    root->SetLocalPosition(p);
  }
  Finish();
}

void SwampBossSetLocalYPositionAction::DoUpdate() {
  engine::Transform* root = RootOf(*this);
  if (root == nullptr) return;
  engine::Vec3 p = root->LocalPosition();
  const float t = std::clamp(GameTime::deltaTime(), 0.0f, 1.0f);
  // Covers a share of the remaining gap equal to the frame's seconds: 0.02 s with a gap of 5 moves
  // 0.1. The clamp to 1 keeps a long frame from overshooting.
  p.y += (localY.Get() - p.y) * t;
  // The easing slows as it nears and would not arrive by itself, so it snaps within 0.1; a gap of
  // 5 takes about four seconds.
  const bool there = std::fabs(p.y - localY.Get()) < 0.1f;
  if (there) p.y = localY.Get();
  root->SetLocalPosition(p);
  if (there) Finish();
}

void SwampBossGrowAction::Fields(engine::FieldSink& f) {
  f.Add("newScale", newScale);
  f.Add("duration", duration);
}

void SwampBossGrowAction::OnEnter() {
  elapsedTime = 0.0f;
  engine::Transform* root = RootOf(*this);
  if (root == nullptr) return;
  const engine::Vec3 from = root->LocalScale();
  const engine::Vec3 to = newScale.Get();
  const float d = duration.Get();
  // Growth per second on each axis: from 1 to 3 over 2 seconds is 1 per second. It is worked out
  // once, from the scale at entry.
  incX = (to.x - from.x) / d;
  incY = (to.y - from.y) / d;
  incZ = (to.z - from.z) / d;
}

void SwampBossGrowAction::DoUpdate() {
  engine::Transform* root = RootOf(*this);
  if (root == nullptr) return;
  const float dt = GameTime::deltaTime();
  elapsedTime += dt;
  engine::Vec3 s = root->LocalScale();
  s.x += incX * dt;
  s.y += incY * dt;
  s.z += incZ * dt;
  if (elapsedTime > duration.Get()) {
    // Writes the target itself instead of the running sum, which drops rounding error and the last
    // frame's overshoot.
    root->SetLocalScale(newScale.Get());
    Finish();
    return;
  }
  root->SetLocalScale(s);
}

void SwampBossStraightRun::Fields(engine::FieldSink& f) { f.Add("speed", speed); }

// The velocity is set on entry and the physics step only watches for the wall, so the run relies
// on nothing else changing it.
void SwampBossStraightRun::OnEnter() { SetVelocity({m_toLeft ? -speed.Get() : speed.Get(), 0}); }

void SwampBossStraightRun::OnFixedUpdate() {
  if (m_toLeft ? HitLeft() : HitRight()) Finish();
}

void SwampBossStraightRun::OnExit() { SetVelocity({0, 0}); }

void SetSwampBossHitboxesAction::Fields(engine::FieldSink& f) {
  f.Add("characterControllerSize", characterControllerSize);
  f.Add("hitboxSize", hitboxSize);
  f.Add("attackColliderSize", attackColliderSize);
}

void SetSwampBossHitboxesAction::OnEnter() {
  if (Npc* npc = parent()) {
    SizeBox(&npc->Object(), characterControllerSize.Get());
    if (HitBox* box = npc->hitBox()) SizeBox(&box->Object(), hitboxSize.Get());
    CombatController* combat = npc->combatController();
    // The attack box hangs on the combat controller's unarmed detector; if either is missing, the
    // other two boxes are still resized and the action still finishes.
    AnimationHitDetector* weapon = combat != nullptr ? combat->unarmedWeaponHitDetector.Get() : nullptr;
    if (weapon != nullptr) SizeBox(&weapon->Object(), attackColliderSize.Get());
  }
  Finish();
}

}  // namespace game
